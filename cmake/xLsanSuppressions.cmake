# The sanitizer builds' LeakSanitizer suppressions (cmake/xLsanSuppressions.txt)
# as __lsan_default_suppressions, compiled into the launcher and every test
# program: the sanitizer reads it at start-up, no LSAN_OPTIONS needed.
if(X_SANITIZE)
  set(X_LSAN_SUPPRESSIONS_FILE ${CMAKE_SOURCE_DIR}/cmake/xLsanSuppressions.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${X_LSAN_SUPPRESSIONS_FILE})
  file(READ ${X_LSAN_SUPPRESSIONS_FILE} X_LSAN_SUPPRESSIONS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/xLsanSuppressions.cpp @ONLY CONTENT
"// Made by cmake/xLsanSuppressions.cmake from cmake/xLsanSuppressions.txt.
extern \"C\" __attribute__((visibility(\"default\"), used)) char const* __lsan_default_suppressions()
{
    return R\"xLsan(@X_LSAN_SUPPRESSIONS@)xLsan\";
}
")
  add_library(xLsanSuppressions OBJECT ${CMAKE_BINARY_DIR}/xLsanSuppressions.cpp)
endif()

# Gives a program the suppressions in the sanitizer builds.
function(x_add_lsan_suppressions target)
  if(TARGET xLsanSuppressions)
    target_link_libraries(${target} PRIVATE xLsanSuppressions)
  endif()
endfunction()
