# Shared compile settings for every target of the project.
add_library(agent_settings INTERFACE)
target_compile_features(agent_settings INTERFACE cxx_std_20)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(agent_settings INTERFACE -Wall -Wextra -Wpedantic)
  if(AGENT_WERROR)
    target_compile_options(agent_settings INTERFACE -Werror)
  endif()
elseif(MSVC)
  target_compile_options(agent_settings INTERFACE /W4 /utf-8 /permissive-)
endif()
target_compile_definitions(agent_settings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_USE_QSTRINGBUILDER
  QT_DISABLE_DEPRECATED_BEFORE=0x050F00)

# The Qt-free part every test program shares: agent_test_runner judges the
# skipped tests (tests/support/run_all_tests.h); agent_test_main_plain is the
# entry point of the programs without Qt. Defined on first use, as the
# Windows cross build adds only the platform tests.
set(AGENT_SKIPPED_EXIT_CODE 77) # skipped_exit_code in tests/support/run_all_tests.h
function(agent_define_test_runner)
  if(TARGET agent_test_runner)
    return()
  endif()
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  add_library(agent_test_runner STATIC ${support}/run_all_tests.h ${support}/run_all_tests.cpp)
  target_include_directories(agent_test_runner PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(agent_test_runner PUBLIC agent_settings GTest::gtest)
  add_library(agent_test_main_plain STATIC ${support}/plain_test_main.cpp)
  target_link_libraries(agent_test_main_plain PUBLIC agent_test_runner)
endfunction()

# add_agent_test(<name> LABEL <label> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <s>])
# One test executable, registered with CTest under one subsystem label; on
# Linux it runs on its own headless desktop (scripts/headless). A program
# whose tests skipped shows in CTest as skipped, not as passed.
function(add_agent_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  agent_define_test_runner()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE agent_settings ${T_LIBS})
  target_link_libraries(${name} PRIVATE agent_test_runner GTest::gmock GTest::gtest)
  if(TARGET agent_manual_clock)
    target_link_libraries(${name} PRIVATE agent_manual_clock)
  endif()
  if(CMAKE_CROSSCOMPILING OR WIN32)
    add_test(NAME ${name} COMMAND ${name})
  else()
    # Each test program gets a desktop of its own (Xvfb, session bus, keyring),
    # so GUI tests can run in parallel without seeing each other's windows.
    add_test(NAME ${name}
             COMMAND env -u AGENT_HEADLESS_INNER ${PROJECT_SOURCE_DIR}/scripts/headless
                     $<TARGET_FILE:${name}>)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT}
                                          SKIP_RETURN_CODE ${AGENT_SKIPPED_EXIT_CODE})
  # Qt's X11 platform plugin leaks one small buffer and is unloaded before the
  # leak report, so the leak cannot be suppressed by name: programs that load
  # it are checked by AddressSanitizer without the leak check.
  if(T_LABEL MATCHES "^(ui|startup)$" OR "agent_test_main_gui" IN_LIST T_LIBS)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()
include(AgentSubdirs)
