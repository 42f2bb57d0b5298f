# velbrin_install_manual_page(<page>.<section>): installs a manual page of the current folder,
# with the release's version and date filled in (@PROJECT_VERSION@, @VELBRIN_RELEASE_DATE@),
# compressed as Debian installs them, without a time stamp so that the package is reproducible.
# The filled-in page lies at the same name in the current build folder, for the checks.
# With GENERATED_BY <program>, the folder holds <page>.in, which the program (built by the build)
# makes into the page: `program manual <page>.in <page>`.
function(velbrin_install_manual_page page)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "GENERATED_BY" "")
  string(REGEX MATCH "[0-9]$" section ${page})
  if(arg_GENERATED_BY)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/${page}.in)
    configure_file(${page}.in ${filled} @ONLY)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${page}
      COMMAND ${arg_GENERATED_BY} manual ${filled} ${CMAKE_CURRENT_BINARY_DIR}/${page}
      DEPENDS ${filled} ${arg_GENERATED_BY}
      VERBATIM)
  else()
    configure_file(${page} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
  endif()
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9nkf ${page}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${page}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "velbrin_manual_${page}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  # A target that installs without building everything first (the Windows zip) waits for these.
  set_property(GLOBAL APPEND PROPERTY VELBRIN_MANUAL_PAGE_TARGETS ${target})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
