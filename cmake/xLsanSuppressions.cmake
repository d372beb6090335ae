# The sanitizer builds' suppressions, compiled into the launcher and every
# test program, where the sanitizer reads them at start-up (no LSAN_OPTIONS
# or TSAN_OPTIONS needed): LeakSanitizer's (cmake/xLsanSuppressions.txt) as
# __lsan_default_suppressions in the sanitizer tree, ThreadSanitizer's
# (cmake/xTsanSuppressions.txt) as __tsan_default_suppressions in the thread
# tree.
if(X_SANITIZE_ADDRESS)
  set(X_SUPPRESSIONS_FILE ${CMAKE_SOURCE_DIR}/cmake/xLsanSuppressions.txt)
  set(X_SUPPRESSIONS_FUNCTION __lsan_default_suppressions)
elseif(X_SANITIZE_THREAD)
  set(X_SUPPRESSIONS_FILE ${CMAKE_SOURCE_DIR}/cmake/xTsanSuppressions.txt)
  set(X_SUPPRESSIONS_FUNCTION __tsan_default_suppressions)
endif()
if(X_SUPPRESSIONS_FILE)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${X_SUPPRESSIONS_FILE})
  file(READ ${X_SUPPRESSIONS_FILE} X_SUPPRESSIONS)
  file(RELATIVE_PATH X_SUPPRESSIONS_SOURCE ${CMAKE_SOURCE_DIR} ${X_SUPPRESSIONS_FILE})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/xSanitizerSuppressions.cpp @ONLY CONTENT
"// Made by cmake/xLsanSuppressions.cmake from @X_SUPPRESSIONS_SOURCE@.
extern \"C\" __attribute__((visibility(\"default\"), used)) char const* @X_SUPPRESSIONS_FUNCTION@()
{
    return R\"xSuppressions(@X_SUPPRESSIONS@)xSuppressions\";
}
")
  add_library(xLsanSuppressions OBJECT ${CMAKE_BINARY_DIR}/xSanitizerSuppressions.cpp)
endif()

# Gives a program the suppressions of its sanitizer build.
function(x_add_lsan_suppressions target)
  if(TARGET xLsanSuppressions)
    target_link_libraries(${target} PRIVATE xLsanSuppressions)
  endif()
endfunction()
