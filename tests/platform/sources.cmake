# The platform digest's sources, for the native build (CMakeLists.txt here)
# and the WebAssembly one (web/CMakeLists.txt).
set(kovra_platform_digest_sources
  platform_digest.cpp
  number_text_digest.cpp
  answer_number_digest.cpp
  conversion_digest.cpp)
list(TRANSFORM kovra_platform_digest_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
