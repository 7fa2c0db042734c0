# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the -posix thread
# model: the -win32 one has no std::mutex or std::thread) and runs the
# programs it builds, tests included, under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QZDL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QZDL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QZDL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QZDL_MINGW_PREFIX}-windres)

# QZDL_WINDOWS_DEPS: the folder scripts/windows-deps filled (curl, libjpeg,
# SQLite, GoogleTest, Boost and JSON headers); each of its parts is searched as a root of its own.
set(CMAKE_FIND_ROOT_PATH /usr/${QZDL_MINGW_PREFIX})
if(QZDL_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QZDL_WINDOWS_DEPS}/curl ${QZDL_WINDOWS_DEPS}/jpeg ${QZDL_WINDOWS_DEPS}/sqlite
    ${QZDL_WINDOWS_DEPS}/gtest ${QZDL_WINDOWS_DEPS}/boost ${QZDL_WINDOWS_DEPS}/json)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QZDL_WINE NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QZDL_WINE})

# The runtime goes into every program, so a test runs under Wine without the
# compiler's DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
