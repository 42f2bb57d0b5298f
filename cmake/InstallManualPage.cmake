# velbrin_install_manual_page(<page>.<section>): installs a manual page of the current folder,
# with the release's version and date filled in (@PROJECT_VERSION@, @VELBRIN_RELEASE_DATE@),
# compressed as Debian installs them, without a time stamp so that the package is reproducible.
# The filled-in page lies at the same name in the current build folder, for the checks.
function(velbrin_install_manual_page page)
  string(REGEX MATCH "[0-9]$" section ${page})
  configure_file(${page} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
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
