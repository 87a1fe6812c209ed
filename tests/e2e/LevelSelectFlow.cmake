# The shipped level selection scene end to end: its buttons are bound, a locked level does nothing,
# the arrows page, and an open level is stored and announced to the host before the level loads.
set(work ${CMAKE_CURRENT_BINARY_DIR}/e2e-levels)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

file(WRITE ${work}/levels.txt [[
profile set-int level_current_reach 12
load SelectLevel
frames 1
active LevelCanvas/ArrowLeft
text LevelCanvas/Levels/Level1
tap LevelCanvas/ArrowRight
text LevelCanvas/Levels/Level1
active LevelCanvas/ArrowLeft
active LevelCanvas/ArrowRight
tap LevelCanvas/Levels/Level4
profile get-int selected_level
tap LevelCanvas/Levels/Level3
profile get-int selected_level
scene
]])
execute_process(COMMAND ${HAULWAY} --headless --script ${work}/levels.txt --assets ${SOURCE_DIR}/assets
                        --profile ${work}/profile.db --host-log ${work}/host.log
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Level 14 is locked at reach 12; level 13 is stored as index 12 and the level scene follows.
set(expected "ok\nok SelectLevel\nok frame 2\nok false\nok 1\nok\nok 11\nok true\nok false\nok\nok 0\nok\nok 12\nok Scene\n")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "unexpected script answers (${rc}):\n${out}\n${err}")
endif()
file(READ ${work}/host.log hostlog)
if(NOT hostlog STREQUAL "levelsclosed\n")
  message(FATAL_ERROR "host log:\n${hostlog}")
endif()
message(STATUS "e2e level selection ok")
