# moxtn_library(<target> <dir> [QT] [LIBS ...])
# One static library from every .cpp of <dir> (not recursive). QT turns on
# automoc and links Qt Widgets and PrintSupport; a library without QT is
# Qt-free. LIBS names every library whose headers the sources include: the
# build checks it (see moxtn_check_libraries below). A folder that does not
# exist or has no .cpp file is an error: create the library once it has code.
function(moxtn_library target dir)
  cmake_parse_arguments(ML "QT" "" "LIBS" ${ARGN})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "moxtn_library(${target}): the folder ${dir} does not exist")
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT _src)
    message(FATAL_ERROR "moxtn_library(${target}): no .cpp file in ${dir}; "
                        "add the library once the folder has code")
  endif()
  add_library(${target} STATIC ${_src} ${_hdr})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ML_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${target} PUBLIC Qt6::Widgets Qt6::PrintSupport)
  endif()
  if(ML_LIBS)
    target_link_libraries(${target} PUBLIC ${ML_LIBS})
  endif()
  set_target_properties(${target} PROPERTIES MOXTN_DIR ${dir} MOXTN_QT "${ML_QT}")
  set_property(GLOBAL APPEND PROPERTY MOXTN_LIBRARIES ${target})
endfunction()

# moxtn_headers(<name> <dir>)
# A folder that has headers but no code yet: no library, but its headers are
# checked to be Qt-free like a Qt-free library's.
function(moxtn_headers name dir)
  file(GLOB _hdr CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT _hdr)
    message(FATAL_ERROR "moxtn_headers(${name}): no header in ${dir}")
  endif()
  _moxtn_check_target(${name} ${dir} ON OFF "" "" "${_hdr}")
endfunction()

# Collects into <out> every Qt library that <item> links, directly or through
# the libraries it links, as "lib -> ... -> Qt6::X" chains. <chain> lists the
# targets on the way to <item>; meeting one of them again is a library cycle,
# which is an error.
function(_moxtn_qt_links item chain out)
  set(_found)
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
  if(item MATCHES "^Qt[0-9]*::" OR item MATCHES "(^|/|-l|lib)Qt[0-9]+[A-Z]")
    list(APPEND chain ${item})
    list(JOIN chain " -> " _shown)
    set(${out} "${_shown}" PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET ${item})
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  if(item IN_LIST chain)
    list(APPEND chain ${item})
    list(JOIN chain " -> " _shown)
    message(FATAL_ERROR "Library cycle: ${_shown}")
  endif()
  list(APPEND chain ${item})
  get_target_property(_imported ${item} IMPORTED)
  get_target_property(_type ${item} TYPE)
  set(_links)
  if(NOT _imported AND NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_links ${item} LINK_LIBRARIES)
  endif()
  get_target_property(_ilinks ${item} INTERFACE_LINK_LIBRARIES)
  foreach(_l IN LISTS _links _ilinks)
    if(_l AND NOT _l MATCHES "-NOTFOUND$")
      _moxtn_qt_links("${_l}" "${chain}" _sub)
      list(APPEND _found ${_sub})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _found)
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

# One build step that runs cmake/CheckLibrary.cmake over <files> before
# <target> (when it is a library) is built; a failed check fails the build.
function(_moxtn_check_target target dir qt_free check_includes linked folders files)
  file(RELATIVE_PATH _own ${PROJECT_SOURCE_DIR} ${dir})
  string(REPLACE ";" "," _linked "${linked}")
  string(REPLACE ";" "," _folders "${folders}")
  set(_stamp ${CMAKE_BINARY_DIR}/library_checks/${target}.ok)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DNAME=${target} -DROOT=${PROJECT_SOURCE_DIR} -DOWN=${_own}
            -DQT_FREE=${qt_free} -DCHECK_INCLUDES=${check_includes} -DLINKED=${_linked}
            -DLIBRARY_FOLDERS=${_folders} -DSTAMP=${_stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLibrary.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckLibrary.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_check ALL DEPENDS ${_stamp})
  if(TARGET ${target})
    add_dependencies(${target} ${target}_check)
  endif()
endfunction()

# moxtn_check_libraries(): call once every library exists. For each library
#  - no library may link itself back through the libraries it links, and a
#    Qt-free one must not link Qt, not even through another library (checked
#    now, when CMake runs);
#  - its sources must include headers only of its own folder and of the
#    project libraries it links itself, every project library it links must be
#    included somewhere (no stale links), and a Qt-free one must not include a
#    Qt header (checked by a build step before the library is compiled);
#  - it must link on its own: a program made of the whole library and the
#    libraries it names, so a symbol it takes from a library it does not name
#    (a hidden cycle) fails the build.
function(moxtn_check_libraries)
  get_property(_libs GLOBAL PROPERTY MOXTN_LIBRARIES)
  set(_folders)
  foreach(_t IN LISTS _libs)
    get_target_property(_d ${_t} MOXTN_DIR)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_d})
    list(APPEND _folders ${_rel})
    set(_folder_of_${_t} ${_rel})
  endforeach()
  foreach(_t IN LISTS _libs)
    get_target_property(_d ${_t} MOXTN_DIR)
    get_target_property(_qt ${_t} MOXTN_QT)
    get_target_property(_links ${_t} LINK_LIBRARIES)
    set(_linked)
    foreach(_l IN LISTS _links)
      if(_l IN_LIST _libs)
        list(APPEND _linked ${_folder_of_${_l}})
      endif()
    endforeach()
    _moxtn_qt_links(${_t} "" _qt_links)
    if(_qt)
      set(_qt_free OFF)
    else()
      set(_qt_free ON)
      if(_qt_links)
        string(REPLACE ";" "\n  " _qt_links "${_qt_links}")
        message(FATAL_ERROR "${_t} is a Qt-free library but links Qt:\n  ${_qt_links}")
      endif()
    endif()
    get_target_property(_src ${_t} SOURCES)
    _moxtn_check_target(${_t} ${_d} ${_qt_free} ON "${_linked}" "${_folders}" "${_src}")

    add_executable(${_t}_link_check ${PROJECT_SOURCE_DIR}/cmake/link_check_main.cpp)
    target_link_libraries(${_t}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_t}>")
    set_target_properties(${_t}_link_check PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/library_checks)
  endforeach()
endfunction()

# moxtn_core_tests: every Qt-free test program (and fuzz target), the set
# the sanitizer build of scripts/test.sh builds and runs.
if(NOT TARGET moxtn_core_tests)
  add_custom_target(moxtn_core_tests)
endif()

# moxtn_test(<target> <dir> [QT] [LIBS ...])
# One GoogleTest executable from every .cpp of <dir>. QT tests get a main that
# creates a QApplication and run with the offscreen platform.
function(moxtn_test target dir)
  cmake_parse_arguments(MT "QT" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    MOXTN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MOXTN_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  if(MT_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PRIVATE ${MT_LIBS} test_support_qt Qt6::Test GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE ${MT_LIBS} GTest::gtest_main)
  endif()
  # Label "core" for the Qt-free test programs, which the sanitizer build runs.
  if(MT_QT)
    set(_label qt)
  else()
    set(_label core)
    add_dependencies(moxtn_core_tests ${target})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${_label} FIXTURES_REQUIRED WorkingFolder
    DISCOVERY_TIMEOUT 60)
endfunction()
