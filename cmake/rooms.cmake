# The program's rooms and the rooms each may include:
#
#   main -> dialogue | command -> writing -> answers -> reading -> calendar -> common
#   library (the public API, include/kovra/) -> writing
#   dialogue -> calendar, console -> common
#
# Reading turns the date forms into questions, answers turns questions into
# records, writing puts records into the formats; the command room alone
# reads arguments and runs a batch on its streams. Dialogue and command do
# not see each other, nor calendar and console; common sees nobody. Each room's target gets one include folder in the build
# tree, holding links to its own folder and to those of the rooms below it,
# so that an include of a room above or beside it is a missing file. The
# includes keep their form, "calendar/core.hpp"; none may climb with "../"
# (tests/layering checks both).
#
# A header that only a higher room includes would otherwise be compiled
# only with that room's wider include path, where an include that climbs
# goes unnoticed: so every header of a room is also compiled on its own
# with the room's include path alone (CMake's header-set verification,
# part of the default build).
set(kovra_room_common common)
set(kovra_room_calendar calendar common)
set(kovra_room_console console common)
set(kovra_room_dialogue dialogue calendar console common)
set(kovra_room_reading reading calendar common)
set(kovra_room_answers answers reading calendar common)
set(kovra_room_writing writing answers reading calendar common)
set(kovra_room_command command writing answers reading calendar common)
set(kovra_room_library library writing answers reading calendar common)
set(kovra_room_main dialogue command writing answers reading calendar console common)

# kovra_room_include_path(target room): the folder of links for the room
# becomes the target's include path, passed on to the targets that link it.
function(kovra_room_include_path target room)
  if(NOT DEFINED kovra_room_${room})
    message(FATAL_ERROR "no room ${room}")
  endif()
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH kovra_rooms_root)
  set(folder ${PROJECT_BINARY_DIR}/rooms/${room})
  file(MAKE_DIRECTORY ${folder})
  # A room that no longer sees another loses its link, also in a build
  # folder configured before.
  file(GLOB links RELATIVE ${folder} ${folder}/*)
  foreach(link IN LISTS links)
    if(NOT link IN_LIST kovra_room_${room})
      file(REMOVE ${folder}/${link})
    endif()
  endforeach()
  foreach(seen IN LISTS kovra_room_${room})
    set(link ${folder}/${seen})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} points_to)
      if(NOT points_to STREQUAL "${kovra_rooms_root}/${seen}")
        file(REMOVE ${link})
      endif()
    endif()
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${kovra_rooms_root}/${seen} ${link} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    kovra_room_headers(${target} ${room} ${type})
  endif()
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${folder})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${folder})
  else()
    target_include_directories(${target} PUBLIC ${folder})
  endif()
endfunction()

# kovra_room_headers(target room type): the room's headers as the target's
# header set, each compiled on its own with the target's usage requirements
# (so with the room's include path and nothing above it).
function(kovra_room_headers target room type)
  # Named through the room's folder of links, which is its include path
  # already: a header set adds its base folder to the include path, and the
  # source tree as base would let every room see every other.
  set(folder ${PROJECT_BINARY_DIR}/rooms/${room})
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/${room}/*.hpp)
  if(NOT headers)
    return()
  endif()
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_sources(${target} ${scope} FILE_SET kovra_room_headers TYPE HEADERS
                 BASE_DIRS ${folder} FILES ${headers})
  set_target_properties(${target} PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)
  # The verification targets are left out of "all" by CMake; a header that
  # does not compile on its own must fail the usual build.
  if(NOT TARGET kovra_rooms_headers_verified)
    add_custom_target(kovra_rooms_headers_verified ALL)
  endif()
  add_dependencies(kovra_rooms_headers_verified ${target}_verify_interface_header_sets)
endfunction()
