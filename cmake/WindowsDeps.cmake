# Cross builds for Windows: finds the libraries scripts/build-windows-deps
# made (Qt, libcurl, SQLite, zimg and libjpeg-turbo, all static).
# Sets AGENT_WINDOWS_AGENT to ON when that cache is complete, so the whole
# agent is built; without it only the platform layer and its tests are.
set(AGENT_WINDOWS_DEPS "" CACHE PATH
    "Windows dependency cache (empty: the one scripts/build-windows-deps builds)")

set(deps "${AGENT_WINDOWS_DEPS}")
if(NOT deps)
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-windows-deps --prefix
    OUTPUT_VARIABLE deps OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(deps "")
  endif()
endif()

set(complete OFF)
if(deps)
  set(complete ON)
  foreach(dep qt curl sqlite zimg jpeg)
    if(NOT EXISTS "${deps}/.built/${dep}")
      set(complete OFF)
    endif()
  endforeach()
endif()

# A new cache folder (other versions or options): forget what was found in the old one.
if(AGENT_WINDOWS_DEPS_USED AND NOT AGENT_WINDOWS_DEPS_USED STREQUAL deps)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(var ${cached})
    string(FIND "${${var}}" "${AGENT_WINDOWS_DEPS_USED}" at)
    if(at GREATER_EQUAL 0)
      unset(${var} CACHE)
    endif()
  endforeach()
  unset(__pkg_config_checked_ZIMG CACHE)
endif()
set(AGENT_WINDOWS_DEPS_USED "${deps}" CACHE INTERNAL "")

if(complete)
  message(STATUS "Windows dependencies: ${deps} (building the whole agent)")
  set(AGENT_WINDOWS_AGENT ON)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${deps}")
  list(PREPEND CMAKE_PREFIX_PATH "${deps}")
  # pkg-config (zimg) must see only the target's .pc files, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "${deps}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 for mingw takes QStringBuilder's appends at -O3 for overflows (a
    # false positive; Qt builds itself with this warning off, too).
    target_compile_options(agent_settings INTERFACE -Wno-stringop-overflow)
  endif()
else()
  message(STATUS "Windows dependencies not built (scripts/build-windows-deps): "
                 "only the platform layer and its tests")
  set(AGENT_WINDOWS_AGENT OFF)
endif()
