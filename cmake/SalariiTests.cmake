find_package(GTest REQUIRED)
include(GoogleTest)

# salarii_add_test(NAME SOURCES... ) makes one test program and lists each of its
# tests with CTest on its own. A program whose sources live in a ui/ folder links
# the window layer and runs on the offscreen Qt platform, so it needs no display.
function(salarii_add_test name)
  set(sources ${ARGN})
  add_executable(${name} ${sources})
  set(is_ui FALSE)
  foreach(src IN LISTS sources)
    if(src MATCHES "/ui/|_ui_test")
      set(is_ui TRUE)
    endif()
  endforeach()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The tests' own code is mostly calls into the core, which is built as the
  # product is; unoptimised, it compiles in half the time.
  target_compile_options(${name} PRIVATE -O0)
  if(is_ui)
    # The emulator runs the program for test discovery at build time too, so
    # windows never look for a display.
    set_target_properties(${name} PROPERTIES AUTOMOC ON
      CROSSCOMPILING_EMULATOR "/usr/bin/env;QT_QPA_PLATFORM=offscreen")
    # A window test program brings its own main() or takes the shared one.
    set(has_main FALSE)
    foreach(src IN LISTS sources)
      file(READ ${src} text)
      if(text MATCHES "int main\\(")
        set(has_main TRUE)
      endif()
    endforeach()
    if(NOT has_main)
      target_link_libraries(${name} PRIVATE salarii_ui_test_main)
    endif()
    target_link_libraries(${name} PRIVATE salarii_test_support salarii_ui Qt6::Test GTest::gtest)
    set(label ui)
  else()
    target_link_libraries(${name} PRIVATE salarii_test_support salarii_core GTest::gtest
                                          GTest::gtest_main)
    set(label unit)
  endif()
  target_compile_definitions(${name} PRIVATE
    SALARII_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SALARII_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    SALARII_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()

# salarii_test_runs_program(FILE PROGRAM [DEFINE]): the test program of FILE
# (tests/app/payroll_cli_test.cpp: app/payroll_cli_test.cpp) is built after PROGRAM,
# and FILE finds it at the path in the macro DEFINE.
function(salarii_test_runs_program file program)
  set(test ${SALARII_TEST_PROGRAM_OF_${file}})
  if(NOT test)
    message(FATAL_ERROR "salarii_test_runs_program: no test file tests/${file}")
  endif()
  add_dependencies(${test} ${program})
  if(ARGC GREATER 2)
    set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/${file} APPEND PROPERTY
      COMPILE_DEFINITIONS ${ARGV2}="$<TARGET_FILE:${program}>")
  endif()
endfunction()
