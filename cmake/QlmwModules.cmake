# Each core module is a static library made of every .cpp in its folder, so
# adding a file needs no CMake edit.  A module names the modules it uses.
function(qlmw_core_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(qlmw_${name} STATIC ${_src})
  target_include_directories(qlmw_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src/core)
  target_compile_options(qlmw_${name} PRIVATE -Wall -Wextra -Wpedantic)
  foreach(d ${M_DEPS})
    target_link_libraries(qlmw_${name} PUBLIC qlmw_${d})
  endforeach()
endfunction()

# Test programs built for Windows and run under Wine see the build host's
# files on drive Z:.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(QLMW_TEST_PATH_PREFIX "Z:")
else()
  set(QLMW_TEST_PATH_PREFIX "")
endif()

# Paths a test program needs (the data folder, the programs it starts) are
# compiled into one small generated source per program instead of into every
# source's command line: then a checkout in another folder (a worktree, a CI
# clone) reuses the cached compiles of all the others. Each NAME VALUE pair
# becomes a macro NAME that gives VALUE as a const char*.
function(qlmw_test_paths target)
  set(_decl "#pragma once\n// Generated: the paths this test program was built with.\n")
  set(_def "")
  set(_args ${ARGN})
  while(_args)
    list(POP_FRONT _args _name _value)
    string(TOLOWER "qlmw_path_${_name}" _fn)
    string(APPEND _decl "extern \"C\" const char* ${_fn}();\n")
    string(APPEND _def "extern \"C\" const char* ${_fn}() { return \"${_value}\"; }\n")
    target_compile_definitions(${target} PRIVATE "${_name}=${_fn}()")
  endwhile()
  # A program may be given paths more than once: each call its own pair.
  get_target_property(_n ${target} QLMW_PATH_SETS)
  if(NOT _n)
    set(_n 0)
  endif()
  math(EXPR _n "${_n} + 1")
  set_target_properties(${target} PROPERTIES QLMW_PATH_SETS ${_n})
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/paths/${target}/${_n})
  file(GENERATE OUTPUT ${_dir}/TestPaths.h CONTENT "${_decl}")
  file(GENERATE OUTPUT ${_dir}/TestPaths.cpp CONTENT "${_def}")
  target_sources(${target} PRIVATE ${_dir}/TestPaths.cpp)
  target_compile_options(${target} PRIVATE "SHELL:-include ${_dir}/TestPaths.h")
endfunction()

# A GoogleTest executable made of every .cpp in tests/core/<name>.
function(qlmw_core_tests name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  # Fakes and fixtures every test may use: #include "support/FakePrompter.h".
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE qlmw_${name} ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(_src_dir "${QLMW_TEST_PATH_PREFIX}${CMAKE_SOURCE_DIR}")
  qlmw_test_paths(test_${name} QLMW_SOURCE_DIR "${_src_dir}" QLMW_DATA_DIR "${_src_dir}/data"
    QLMW_FIXTURES_DIR "${_src_dir}/tests/fixtures")
  if(CMAKE_CROSSCOMPILING)
    # Under an emulator every start is costly: one test per executable.
    add_test(NAME test_${name} COMMAND test_${name})
    set_tests_properties(test_${name} PROPERTIES LABELS core)
  else()
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS core)
  endif()
endfunction()
