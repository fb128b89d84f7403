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

# add_agent_test(<name> LABEL <label> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <s>])
# One test executable, registered with CTest under one subsystem label; on
# Linux it runs on its own headless desktop (scripts/headless).
function(add_agent_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE agent_settings ${T_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest)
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
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT})
  # Qt's X11 platform plugin leaks one small buffer and is unloaded before the
  # leak report, so the leak cannot be suppressed by name: programs that load
  # it are checked by AddressSanitizer without the leak check.
  if(T_LABEL MATCHES "^(ui|startup)$" OR "agent_test_main_gui" IN_LIST T_LIBS)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()
include(AgentSubdirs)
