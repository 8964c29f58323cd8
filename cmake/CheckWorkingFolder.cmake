# The tests' working folder before and after a test run: SNAPSHOT lists what
# the folder holds, CHECK fails naming every file or folder added since, so a
# test that leaves its files behind is found in the run that made them.
#   cmake -DMODE=SNAPSHOT|CHECK -DFOLDER=<folder> -DLIST=<file> -P CheckWorkingFolder.cmake
# The library checks' stamps and the install check's scratch prefix are
# written there on purpose and are not counted; nor is a Testing folder of a
# ctest run started in the folder itself.
file(GLOB_RECURSE _now LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*")
list(FILTER _now EXCLUDE REGEX "^(library_check|install_check|Testing)(/|$)")
if(MODE STREQUAL "SNAPSHOT")
  string(REPLACE ";" "\n" _text "${_now}")
  file(WRITE "${LIST}" "${_text}\n")
  return()
endif()
if(NOT EXISTS "${LIST}")
  message(FATAL_ERROR "No snapshot ${LIST}: run the test WorkingFolder.Listed first")
endif()
file(STRINGS "${LIST}" _before)
if(_before)
  list(REMOVE_ITEM _now ${_before})
endif()
if(_now)
  list(JOIN _now "\n  " _added)
  message(FATAL_ERROR "Tests left these in ${FOLDER}:\n  ${_added}")
endif()
