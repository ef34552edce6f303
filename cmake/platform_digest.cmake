# The platform digest of tests/platform/: a fixed program over large domains
# whose output two builds must share byte for byte. Built by the tests
# (tests/platform) and by the WebAssembly build (web/), which compares the two.
# The folder is found from the function's own file, so that the function
# works wherever it is called, also from a project that added this one as a
# subdirectory (web/).
function(kovra_add_platform_digest)
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH root)
  set(kovra_platform_digest_dir ${root}/tests/platform)
  add_executable(platform_digest
    ${kovra_platform_digest_dir}/platform_digest.cpp
    ${kovra_platform_digest_dir}/number_text_digest.cpp
    ${kovra_platform_digest_dir}/answer_number_digest.cpp
    ${kovra_platform_digest_dir}/conversion_digest.cpp)
  target_include_directories(platform_digest PRIVATE ${kovra_platform_digest_dir}/..)
  target_link_libraries(platform_digest PRIVATE kovra_console kovra_calendar)
endfunction()
