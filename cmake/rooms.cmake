# The program's rooms and the rooms each may include:
#
#   main -> dialogue | command -> calendar, console -> common
#
# Dialogue and command do not see each other, nor calendar and console;
# common sees nobody. Each room's target gets one include folder in the build
# tree, holding links to its own folder and to those of the rooms below it,
# so that an include of a room above or beside it is a missing file. The
# includes keep their form, "calendar/core.hpp"; none may climb with "../"
# (tests/layering checks both).
set(kovra_room_common common)
set(kovra_room_calendar calendar common)
set(kovra_room_console console common)
set(kovra_room_dialogue dialogue calendar console common)
set(kovra_room_command command calendar console common)
set(kovra_room_main dialogue command calendar console common)

# kovra_room_include_path(target room): the folder of links for the room
# becomes the target's include path, passed on to the targets that link it.
function(kovra_room_include_path target room)
  if(NOT DEFINED kovra_room_${room})
    message(FATAL_ERROR "no room ${room}")
  endif()
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH kovra_rooms_root)
  set(folder ${PROJECT_BINARY_DIR}/rooms/${room})
  file(MAKE_DIRECTORY ${folder})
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
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${folder})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${folder})
  else()
    target_include_directories(${target} PUBLIC ${folder})
  endif()
endfunction()
