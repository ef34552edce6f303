# cmake -DCOMPILER=... -DINCLUDES=dir;dir -DHEADER=room/file.hpp -DEXPECT=found|missing
#       -DWORK=dir -P check_include.cmake
#
# Compiles a file that includes HEADER with the include path INCLUDES of a
# room's target. EXPECT=found: it must compile. EXPECT=missing: it must fail,
# and fail because HEADER is not on the path, not for any other reason.
foreach(required COMPILER INCLUDES HEADER EXPECT WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_include.cmake needs -D${required}=...")
  endif()
endforeach()

string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(source ${WORK}/includes_${stem}.cpp)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${source} "#include \"${HEADER}\"\n")
set(flags)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${source}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(EXPECT STREQUAL "found")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" should compile with ${INCLUDES}, but:\n${err}")
  endif()
  message(STATUS "\"${HEADER}\" compiles with ${INCLUDES}")
elseif(EXPECT STREQUAL "missing")
  if(status EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" compiled with ${INCLUDES}: the include path lets it climb")
  endif()
  string(REGEX MATCH "[^\n]*(No such file or directory|file not found)[^\n]*" missing "${err}")
  string(FIND "${missing}" "${HEADER}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "\"${HEADER}\" failed to compile, but not for a missing file:\n${err}")
  endif()
  message(STATUS "\"${HEADER}\" is out of reach: ${missing}")
else()
  message(FATAL_ERROR "EXPECT is found or missing, not ${EXPECT}")
endif()
