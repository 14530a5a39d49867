# mecsel_library(<name> DEPS <targets...>)
# A subsystem library made of every .cpp file of the current folder.
function(mecsel_library name)
  cmake_parse_arguments(ML "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    # A folder whose sources are still to come.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ML_DEPS)
      target_link_libraries(${name} INTERFACE ${ML_DEPS})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ML_DEPS)
    target_link_libraries(${name} PUBLIC ${ML_DEPS})
  endif()
endfunction()

# mecsel_test(<name> DEPS <targets...>)
# One GoogleTest executable made of every .cpp file of the current tests
# folder, registered with CTest.
function(mecsel_test name)
  cmake_parse_arguments(MT "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${MT_DEPS} mecsel_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MECSEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    MECSEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
