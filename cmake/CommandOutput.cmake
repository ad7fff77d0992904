# nimbra_command_output(OUTPUT COMMAND command... [DEPENDS files...]): a build rule that
# writes what COMMAND prints on standard output into OUTPUT, failing the build when the
# command fails (see WriteCommandOutput.cmake).
function(nimbra_command_output output)
  cmake_parse_arguments(arg "" "" "COMMAND;DEPENDS" ${ARGN})
  cmake_path(GET output PARENT_PATH directory)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/WriteCommandOutput.cmake
      -- ${arg_COMMAND}
    DEPENDS ${arg_DEPENDS} ${PROJECT_SOURCE_DIR}/cmake/WriteCommandOutput.cmake
    VERBATIM)
endfunction()
