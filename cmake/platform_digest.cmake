# The platform digest of tests/platform/: a fixed program over large domains
# whose output two builds must share byte for byte. Built by the tests
# (tests/platform) and by the WebAssembly build (web/), which compares the two.
set(kovra_platform_digest_dir ${CMAKE_CURRENT_LIST_DIR}/../tests/platform)

function(kovra_add_platform_digest)
  add_executable(platform_digest
    ${kovra_platform_digest_dir}/platform_digest.cpp
    ${kovra_platform_digest_dir}/number_text_digest.cpp
    ${kovra_platform_digest_dir}/answer_number_digest.cpp
    ${kovra_platform_digest_dir}/conversion_digest.cpp)
  target_include_directories(platform_digest PRIVATE ${kovra_platform_digest_dir}/..)
  target_link_libraries(platform_digest PRIVATE kovra_console kovra_calendar)
endfunction()
