# nimbra_program_files(PROGRAM): what is installed with a program besides itself: its
# manual page doc/man/PROGRAM.1, compressed as Debian wants it (gzip -9n), and the bash
# and zsh completions the program writes from its own option rows (--completion=SHELL).
# The global property nimbra_programs lists the programs.
function(nimbra_program_files program)
  set(page ${PROJECT_SOURCE_DIR}/doc/man/${program}.1)
  set(packed_page ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  nimbra_command_output(${packed_page} COMMAND ${NIMBRA_GZIP} -9nc ${page} DEPENDS ${page})
  set(bash_completion ${PROJECT_BINARY_DIR}/completions/bash/${program})
  set(zsh_completion ${PROJECT_BINARY_DIR}/completions/zsh/_${program})
  nimbra_command_output(${bash_completion} COMMAND $<TARGET_FILE:${program}> --completion=bash DEPENDS ${program})
  nimbra_command_output(${zsh_completion} COMMAND $<TARGET_FILE:${program}> --completion=zsh DEPENDS ${program})
  add_custom_target(${program}_files ALL DEPENDS ${packed_page} ${bash_completion} ${zsh_completion})
  install(FILES ${packed_page} DESTINATION ${NIMBRA_MANUAL_INSTALL_DIR})
  install(FILES ${bash_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${zsh_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  set_property(GLOBAL APPEND PROPERTY nimbra_programs ${program})
endfunction()
