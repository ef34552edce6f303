# Installation and the Debian package.
include(GNUInstallDirs)
install(TARGETS kovra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
