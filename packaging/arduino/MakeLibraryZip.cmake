# Makes the Arduino library's zip, the same bytes from the same sources on any machine, for any
# user, umask and time zone: every entry's mode and time set here, in a fixed order, and no extra
# fields (zip -X: no uid, gid, atime or ctime), the time written in UTC.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPROPERTIES=... -DVELBRIN_CLI=... -DZIP_PROGRAM=...
#         -DZIP=... -P MakeLibraryZip.cmake
# PROPERTIES is the configured library.properties; WORK_DIR gets the Velbrin folder zipped.
set(library_files src/Velbrin.h src/Velbrin.cpp src/VelbrinBoard.h src/VelbrinTimer2.h
                  src/VelbrinAtmega32u4.h src/VelbrinAttiny85.h
                  src/VelbrinInterrupt.h)
set(firmware_files velbrin_decoder.h velbrin_decoder.c velbrin_player.h velbrin_player.c)
set(hello ${SOURCE_DIR}/examples/hello.wav)
set(chime ${SOURCE_DIR}/examples/avr-player/clips/chime.wav)
# Each example and the clips of its bank, "sounds": NAME|CLIP|... The Gemma's 5310 bytes of flash
# take the chime's 1000 bytes, not "hello"'s 6520.
set(examples "Play|${chime}" "PlayBank|${hello}|${chime}" "Voices|${chime}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

set(root ${WORK_DIR}/Velbrin)
file(REMOVE_RECURSE ${root} ${ZIP})
file(MAKE_DIRECTORY ${root}/src)
set(entries Velbrin/library.properties Velbrin/keywords.txt)
file(COPY_FILE ${PROPERTIES} ${root}/library.properties)
file(COPY_FILE ${SOURCE_DIR}/packaging/arduino/keywords.txt ${root}/keywords.txt)
foreach(file IN LISTS library_files)
  get_filename_component(name ${file} NAME)
  file(COPY_FILE ${SOURCE_DIR}/packaging/arduino/${file} ${root}/src/${name})
  list(APPEND entries Velbrin/src/${name})
endforeach()
foreach(file IN LISTS firmware_files)
  file(COPY_FILE ${SOURCE_DIR}/firmware/${file} ${root}/src/${file})
  list(APPEND entries Velbrin/src/${file})
endforeach()
foreach(example IN LISTS examples)
  string(REPLACE "|" ";" example "${example}")
  list(POP_FRONT example name)
  set(folder ${root}/examples/${name})
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE_DIR}/packaging/arduino/examples/${name}/${name}.ino ${folder}/${name}.ino)
  run(${VELBRIN_CLI} --quiet --bank sounds -d ${folder} ${example})
  list(APPEND entries Velbrin/examples/${name}/${name}.ino Velbrin/examples/${name}/sounds.h
                      Velbrin/examples/${name}/sounds.c)
endforeach()

execute_process(COMMAND chmod 0644 ${entries} WORKING_DIRECTORY ${WORK_DIR})
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR} ${CMAKE_COMMAND} -E env TZ=UTC
    touch -t 198001020000 ${entries})
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR} ${CMAKE_COMMAND} -E env TZ=UTC
    ${ZIP_PROGRAM} -q -X -D ${ZIP} ${entries})
