# Running a cross-built tree's programs under the emulator
# (cmake/xClangCross.cmake). Every program gets a wrapper emu/<name> in the
# build tree that runs it under the emulator with argv[0] set to the wrapper
# itself, so a program that starts itself again (death tests) or a test that
# starts another program by path runs emulated too. ctest starts the suites
# through emu/xrun, which hands over to the program's wrapper.
set(X_CROSS_RUN_DIR ${CMAKE_BINARY_DIR}/emu)

# The path a test uses to start a program of this tree.
function(x_run_path var target)
  if(CMAKE_CROSSCOMPILING)
    set(${var} "${X_CROSS_RUN_DIR}/$<TARGET_FILE_NAME:${target}>" PARENT_SCOPE)
  else()
    set(${var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
  endif()
endfunction()

function(x_cross_collect_executables var dir)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    x_cross_collect_executables(subfound ${sub})
    list(APPEND found ${subfound})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# Called once, after every target exists.
function(x_cross_wrappers)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(permissions FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
  file(GENERATE OUTPUT ${X_CROSS_RUN_DIR}/xrun CONTENT
       "#!/bin/sh\n# xrun PROGRAM ARGS...: runs PROGRAM of this tree through its wrapper.\nw=\"$(dirname \"$0\")/$(basename \"$1\")\"\nshift\nexec \"$w\" \"$@\"\n"
       ${permissions})
  x_cross_collect_executables(programs ${CMAKE_SOURCE_DIR})
  foreach(t ${programs})
    file(GENERATE OUTPUT "${X_CROSS_RUN_DIR}/$<TARGET_FILE_NAME:${t}>" CONTENT
         "#!/bin/sh\nexec ${emulator} -0 \"$0\" \"$<TARGET_FILE:${t}>\" \"$@\"\n" ${permissions})
    set_target_properties(${t} PROPERTIES CROSSCOMPILING_EMULATOR ${X_CROSS_RUN_DIR}/xrun)
  endforeach()
endfunction()
