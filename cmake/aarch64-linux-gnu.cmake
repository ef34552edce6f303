# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# programs run under qemu-aarch64 with the cross libraries as their root.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#
# Libraries built for the target elsewhere (GoogleTest) are found when their
# prefix is added to CMAKE_FIND_ROOT_PATH on the command line.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(kovra_target_root /usr/aarch64-linux-gnu)
list(APPEND CMAKE_FIND_ROOT_PATH ${kovra_target_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KOVRA_QEMU_AARCH64 qemu-aarch64)
if(KOVRA_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KOVRA_QEMU_AARCH64} -L ${kovra_target_root})
endif()
