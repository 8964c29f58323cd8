# moxtn_library(<target> <dir> [QT] [LIBS ...])
# One static library from every .cpp of <dir> (not recursive). QT turns on
# automoc and links Qt Widgets and PrintSupport.
function(moxtn_library target dir)
  cmake_parse_arguments(ML "QT" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT _src)
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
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
endfunction()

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
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
