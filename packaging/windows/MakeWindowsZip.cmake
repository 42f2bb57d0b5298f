# Makes the Windows zip from an installation staged by `cmake --install`, reproducibly: the
# entries sorted, each file dated 1980-01-02 in UTC with mode 0644 (0755 for the program), no
# extra fields and no folder entries, as the Arduino library's zip is made.
#   cmake -DSTAGE=<folder holding ROOT> -DROOT=<name> -DZIP=<file> -DZIP_PROGRAM=<zip> -P MakeWindowsZip.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/${ROOT}/*)
list(SORT entries)
run(chmod 0644 ${entries} WORKING_DIRECTORY ${STAGE})
run(chmod 0755 ${ROOT}/bin/velbrin-cli.exe WORKING_DIRECTORY ${STAGE})
run(${CMAKE_COMMAND} -E env TZ=UTC touch -t 198001020000 ${entries} WORKING_DIRECTORY ${STAGE})
file(REMOVE ${ZIP})
run(${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D ${ZIP} ${entries}
    WORKING_DIRECTORY ${STAGE})
