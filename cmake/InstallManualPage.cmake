# velbrin_install_manual_page(<page>.<section>): installs a manual page of the current folder,
# compressed as Debian installs them, without a time stamp so that the package is reproducible.
function(velbrin_install_manual_page page)
  string(REGEX MATCH "[0-9]$" section ${page})
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${page} ${page}
    COMMAND gzip -9nf ${page}
    DEPENDS ${page}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "velbrin_manual_${page}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
