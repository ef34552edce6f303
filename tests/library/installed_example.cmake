# cmake -DBUILD=<build> -DSOURCE=<source> -DWORK=<dir> -DCOMPILER=<c++> -P installed_example.cmake
#
# Installs the build into WORK/prefix, builds examples/ against that prefix
# alone, and runs both programs (shared and static) against the expected output.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component library
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/examples -B ${WORK}/example -G Ninja
                        -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
                        "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring examples/ against ${prefix} failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/example RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building examples/ failed:\n${out}\n${err}")
endif()
file(READ ${SOURCE}/examples/papyrus_dates.expected expected)
foreach(program papyrus_dates papyrus_dates_static)
  execute_process(COMMAND ${WORK}/example/${program} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${program} (status ${status}) printed:\n${out}${err}\nnot:\n${expected}")
  endif()
endforeach()
# The shared one finds the installed library by its versioned name.
execute_process(COMMAND ldd ${WORK}/example/papyrus_dates OUTPUT_VARIABLE linked)
if(NOT linked MATCHES "libkovra\\.so\\.[0-9]+ => ${prefix}/")
  message(FATAL_ERROR "papyrus_dates is not linked with ${prefix}'s libkovra.so.N:\n${linked}")
endif()
message(STATUS "examples/ built against ${prefix} and ran")
