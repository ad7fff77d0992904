# nimbra_install_binary(TARGET DESTINATION): installs a program or a module in DESTINATION.
# A stripped installation (cmake --install --strip, and CPack's) also drops the compiler's
# notes, as Debian's own packages do. The component `dbgsym`, which only CPack installs,
# gets the binary's debug symbols where the debuggers look for them by the build ID.
function(nimbra_install_binary target destination)
  install(TARGETS ${target} DESTINATION ${destination})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  install(CODE "
    set(nimbra_binary \"$<TARGET_FILE:${target}>\")
    set(nimbra_readelf \"${CMAKE_READELF}\")
    set(nimbra_objcopy \"${CMAKE_OBJCOPY}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDebugSymbols.cmake\")"
    COMPONENT dbgsym EXCLUDE_FROM_ALL)
endfunction()
