# mecsel_library(<name> [SUBDIRS <folders...>] DEPS <targets...>)
# A subsystem library made of every .cpp file of the current folder and of
# the sub-folders named in SUBDIRS. Configuring stops on a sub-folder that
# holds sources and is not named, so that no source is left out unseen.
function(mecsel_library name)
  cmake_parse_arguments(ML "" "" "SUBDIRS;DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ML_SUBDIRS})
    file(GLOB _subsrc CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND _src ${_subsrc})
  endforeach()
  file(GLOB_RECURSE _all LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(f ${_all})
    get_filename_component(_dir ${f} DIRECTORY)
    if(_dir AND NOT _dir IN_LIST ML_SUBDIRS)
      message(FATAL_ERROR "${name}: ${f} lies in a sub-folder that SUBDIRS does not name")
    endif()
  endforeach()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ML_DEPS)
    target_link_libraries(${name} PUBLIC ${ML_DEPS})
  endif()
endfunction()

# mecsel_test(<name> [RECORDER] DEPS <targets...>)
# One GoogleTest executable made of every .cpp file of the current tests
# folder, registered with CTest. RECORDER links the recording device driver
# (tests/support/recorder.h), which the folder's fixtures install.
function(mecsel_test name)
  cmake_parse_arguments(MT "RECORDER" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  if(MT_RECORDER)
    target_link_libraries(${name} PRIVATE mecsel_test_recorder)
  endif()
  target_link_libraries(${name} PRIVATE ${MT_DEPS} mecsel_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MECSEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    MECSEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# mecsel_fuzz(<name> SOURCES <files...> DEPS <targets...>
#             INSTRUMENT <libraries...> [RECORDER])
# A libFuzzer target (Clang with MECSEL_FUZZ only): the sources linked with
# DEPS and the shared fuzz set-up (tests/support/fuzz_support.h); the
# libraries in INSTRUMENT are compiled with coverage for the fuzzer. RECORDER
# links the recording device driver.
function(mecsel_fuzz name)
  if(NOT (MECSEL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    return()
  endif()
  cmake_parse_arguments(MF "RECORDER" "" "SOURCES;DEPS;INSTRUMENT" ${ARGN})
  foreach(lib ${MF_INSTRUMENT})
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  add_executable(${name} ${MF_SOURCES})
  if(MF_RECORDER)
    target_link_libraries(${name} PRIVATE mecsel_test_recorder)
  endif()
  target_link_libraries(${name} PRIVATE ${MF_DEPS} mecsel_fuzz_support)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
