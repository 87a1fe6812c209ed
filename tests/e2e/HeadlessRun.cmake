# The binary loads a scene headless, runs N frames and exits 0; a broken scene names its file and
# exits non-zero; a script drives the loading scene to the menu through the desktop host.
set(work ${CMAKE_CURRENT_BINARY_DIR}/e2e-headless)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/assets/scenes)
set(profile --profile ${work}/profile.db)

execute_process(COMMAND ${HAULWAY} --headless --scene Loading --frames 30 --assets ${SOURCE_DIR}/assets ${profile}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()

file(WRITE ${work}/assets/scenes/Broken.json "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}")
execute_process(COMMAND ${HAULWAY} --headless --scene Broken --frames 1 --assets ${work}/assets ${profile}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a broken scene must not start")
endif()
if(NOT err MATCHES "Broken.json: object 'A', component NoSuchThing: unknown component type")
  message(FATAL_ERROR "error does not name file/object/component: ${err}")
endif()

execute_process(COMMAND ${HAULWAY} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "--headless" OR NOT out MATCHES "--profile" OR NOT out MATCHES "--script")
  message(FATAL_ERROR "--help does not list the options: ${out}")
endif()

# The loading scene asks the host for its ad at 1 s; the desktop host answers CloseAd at once, and
# the menu follows one second later.
file(WRITE ${work}/start.txt "scene\nwait-scene Menu 5\nprofile set-int coins 42\nprofile get-int coins\nbogus\n")
execute_process(COMMAND ${HAULWAY} --headless --script ${work}/start.txt --assets ${SOURCE_DIR}/assets ${profile}
                        --host-log ${work}/host.log
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a script with one error line must exit 2, got ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "^ok Loading\nok Menu at 2\\.0[0-9][0-9]\nok\nok 42\nerror: unknown command 'bogus'")
  message(FATAL_ERROR "unexpected script answers:\n${out}\n${err}")
endif()
file(READ ${work}/host.log hostlog)
if(NOT hostlog MATCHES "^openad\n")
  message(FATAL_ERROR "host log: ${hostlog}")
endif()
# The coins written above survive the process.
file(WRITE ${work}/read.txt "profile get-int coins\n")
execute_process(COMMAND ${HAULWAY} --headless --script ${work}/read.txt --assets ${SOURCE_DIR}/assets ${profile}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT out STREQUAL "ok 42\n")
  message(FATAL_ERROR "profile did not persist: ${out}")
endif()
message(STATUS "e2e headless ok")
