# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads, so
# std::thread and std::mutex exist). Executables are linked statically so they
# run without the compiler's runtime DLLs, e.g. under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(AGENT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${AGENT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AGENT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${AGENT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${AGENT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the cross-built tests through Wine. Debian's wine64 package ships
# the loader outside PATH unless the "wine" wrapper package is installed too.
find_program(AGENT_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(AGENT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AGENT_WINE})
endif()
