# Cross-builds Velbrin for 64-bit Windows with Debian's mingw-w64 (its POSIX-threads compilers,
# which std::thread needs), linked statically so that velbrin-cli.exe needs no DLL beside it:
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
#         -DVELBRIN_BUILD_UI=OFF -DVELBRIN_BUILD_TESTS=OFF -DVELBRIN_BUILD_BENCH=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

# The dependencies built for Windows (scripts/windows-dependencies.sh) and mingw's own; the build's
# programs (msgfmt, git) are the host's.
set(VELBRIN_WINDOWS_PREFIX "" CACHE PATH "Where the importer's dependencies are installed for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${VELBRIN_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's CLI11 configuration puts /usr/include on the include path, where the host's C library
# would shadow mingw's: its headers are staged apart (cmake/windows/CLI11Config.cmake).
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Windows programs run here under wine; Debian's wine64 keeps its loader in its library folder.
find_program(VELBRIN_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(VELBRIN_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELBRIN_WINE64})
endif()
