# One OBJECT library per source folder, so that classes registering themselves
# from static initialisers are never dropped by the linker.
set(X_ENGINE_LIBS "" CACHE INTERNAL "")

function(x_add_folder name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} OBJECT ${srcs})
  x_engine_folder_settings(${name})
endfunction()

# What every engine folder sees: the source tree, the device's system headers
# (Platform/Host/Include, under the device's names) and JNI. The host's own
# set-up headers and the stand-ins' library are for the device layer, the
# launcher, tools and tests only.
function(x_engine_folder_settings name)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Platform/Host/Include
                             ${X_JNI_INCLUDE_DIR} ${X_JNI_MD_INCLUDE_DIR})
  target_link_libraries(${name} PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
  set(X_ENGINE_LIBS ${X_ENGINE_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# Links every engine folder's objects into a target.
function(x_link_engine target)
  foreach(lib ${X_ENGINE_LIBS})
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# A test program made of every .cpp file of one Tests/ sub-folder. Its
# suites run in the order of its sources: by path, except that the files at
# the folder's top and in the sub-folders named after LAST come after the
# rest, by file name.
function(x_add_test_folder name dir)
  cmake_parse_arguments(PARSE_ARGV 2 X "" "" "LAST")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(X_LAST)
    set(first "")
    set(last "")
    foreach(src ${srcs})
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${src})
      string(REGEX REPLACE "/.*" "" sub "${rel}")
      get_filename_component(file ${src} NAME)
      if(rel STREQUAL file OR sub IN_LIST X_LAST)
        list(APPEND last "${file}|${src}")
      else()
        list(APPEND first ${src})
      endif()
    endforeach()
    list(SORT last)
    list(TRANSFORM last REPLACE "^[^|]*\\|" "")
    set(srcs ${first} ${last})
  endif()
  add_executable(${name} ${srcs} ${CMAKE_CURRENT_SOURCE_DIR}/Support/xTestMain.cpp)
  if(TARGET xEngineForTests)
    target_link_libraries(${name} PRIVATE xEngineForTests)
  else()
    x_link_engine(${name})
  endif()
  target_link_libraries(${name} PRIVATE xTestSupport GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  x_add_lsan_suppressions(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# A benchmark program made of every .cpp file of one Bench/ sub-folder.
function(x_add_bench_folder name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  x_link_engine(${name})
  target_link_libraries(${name} PRIVATE xTestSupport benchmark::benchmark benchmark::benchmark_main)
endfunction()
