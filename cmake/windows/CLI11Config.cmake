# CLI11 (header-only) for a cross build: Debian's headers copied into the build folder, so that
# its include path is theirs alone and not the host's /usr/include.
set(staged ${CMAKE_BINARY_DIR}/staged/cli11)
if(NOT EXISTS ${staged}/CLI/CLI.hpp)
  file(COPY /usr/include/CLI DESTINATION ${staged})
endif()
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
endif()
set(CLI11_FOUND TRUE)
