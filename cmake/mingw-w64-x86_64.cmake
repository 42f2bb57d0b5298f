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
# pkg-config looks at the Windows libraries only: FindPkgConfig searches CMAKE_PREFIX_PATH's, and
# PKG_CONFIG_LIBDIR keeps the host's out.
list(APPEND CMAKE_PREFIX_PATH ${VELBRIN_WINDOWS_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} "${VELBRIN_WINDOWS_PREFIX}/lib/pkgconfig")
# Debian's CLI11 configuration puts /usr/include on the include path, where the host's C library
# would shadow mingw's: its headers are staged apart (cmake/windows/CLI11Config.cmake).
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)

# Without the link's time in the program's header, so that a build is reproducible.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# The build runs its own program (the Arduino library's examples) under wine, quietly and in a
# private prefix of the build folder; Debian's wine64 keeps its loader in its library folder.
find_program(VELBRIN_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(VELBRIN_WINE64 AND CMAKE_BINARY_DIR)
  set(under_wine ${CMAKE_BINARY_DIR}/run-under-wine)
  file(WRITE ${under_wine} "#!/bin/sh\nexport WINEDEBUG=-all WINEPREFIX=\"${CMAKE_BINARY_DIR}/wine-prefix\"\nexec \"${VELBRIN_WINE64}\" \"$@\"\n")
  file(CHMOD ${under_wine} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${under_wine})
endif()
