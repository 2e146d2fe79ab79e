# kzv_library(<name> DEPS <targets...>)
# Builds the sources of the calling folder into library kzv_<name>.
function(kzv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(kzv_${name} STATIC ${sources})
    target_include_directories(kzv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(kzv_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(kzv_${name} INTERFACE)
    target_include_directories(kzv_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kzv_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kzv_test(<name> DEPS <targets...>)
# Builds the tests of the calling folder into test_<name>, registered with CTest.
function(kzv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    # One variable per property: discovery splits property values at ";".
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "KZV_TEST_DATA=set:${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# Test-only decoders and benchmark peers; never linked into the product.
find_package(ZXing REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
find_library(ZINT_LIBRARY zint REQUIRED)
