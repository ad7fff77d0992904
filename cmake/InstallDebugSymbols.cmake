# Run by the installation of the component `dbgsym`: copies the debug symbols of the built
# binary `nimbra_binary` into lib/debug/.build-id/XX/REST.debug of the installation, XX
# and REST being its build ID's first two digits and the others (with `nimbra_readelf`
# and `nimbra_objcopy` from binutils).
execute_process(COMMAND ${nimbra_readelf} -n ${nimbra_binary} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "${nimbra_binary} has no build ID")
endif()
set(debug_file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
message(STATUS "Installing: ${debug_file}")
cmake_path(GET debug_file PARENT_PATH debug_directory)
file(MAKE_DIRECTORY ${debug_directory})
execute_process(COMMAND ${nimbra_objcopy} --only-keep-debug --compress-debug-sections ${nimbra_binary} ${debug_file}
  COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${debug_file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
