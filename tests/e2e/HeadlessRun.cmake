# The binary loads a scene headless, runs N frames and exits 0; a broken scene names its file and exits non-zero.
execute_process(COMMAND ${HAULWAY} --headless --scene Loading --frames 30 --assets ${SOURCE_DIR}/assets
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()

set(tmp ${CMAKE_CURRENT_BINARY_DIR}/e2e-assets)
file(MAKE_DIRECTORY ${tmp}/scenes)
file(WRITE ${tmp}/scenes/Broken.json "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}")
execute_process(COMMAND ${HAULWAY} --headless --scene Broken --frames 1 --assets ${tmp}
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
message(STATUS "e2e headless ok")
