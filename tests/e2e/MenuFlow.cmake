# The front end end to end: a fresh profile starts in the loading scene, the desktop host answers
# the ad request with CloseAd, the menu comes one second later; the player opens the settings,
# picks the steering wheel, and the back key first closes the dialog, then asks the host to exit,
# which ends the app.
set(work ${CMAKE_CURRENT_BINARY_DIR}/e2e-menu)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

file(WRITE ${work}/menu.txt [[
scene
wait-scene Menu 5
active MenuCanvas/SettingsDialog
tap MenuCanvas/SettingsButton
active MenuCanvas/SettingsDialog
field MenuCanvas/SettingsDialog/Card/SteeringDropdown Dropdown value
dropdown MenuCanvas/SettingsDialog/Card/SteeringDropdown 2
profile get-int controls
tap MenuCanvas/PlayButton
back
active MenuCanvas/SettingsDialog
text MenuCanvas/PlayButton
tap MenuCanvas/Nowhere
back
scene
]])
execute_process(COMMAND ${HAULWAY} --headless --script ${work}/menu.txt --assets ${SOURCE_DIR}/assets
                        --profile ${work}/profile.db --host-log ${work}/host.log
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# One error line (the tap on an object that does not exist); the second back key ends the run
# before the last command.
set(expected [[
ok Loading
ok Menu at 2.0[0-9][0-9]
ok false
ok
ok true
ok 1
ok Steering wheel
ok 2
error: 'MenuCanvas/PlayButton' is covered by 'MenuCanvas/SettingsDialog/[A-Za-z/]*'
ok
ok false
ok ▶  PLAY
error: no object at 'MenuCanvas/Nowhere'
ok
$]])
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2 (one error line), got ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "^${expected}")
  message(FATAL_ERROR "unexpected script answers:\n${out}\n${err}")
endif()
file(READ ${work}/host.log hostlog)
if(NOT hostlog STREQUAL "openad\nstart\nexit\n")
  message(FATAL_ERROR "host log:\n${hostlog}")
endif()

# The choice survives the app: a new start, past the first garage visit, keeps it.
file(WRITE ${work}/again.txt "profile set-int firstrun 1\nload Menu\nprofile get-int controls\n")
execute_process(COMMAND ${HAULWAY} --headless --script ${work}/again.txt --assets ${SOURCE_DIR}/assets
                        --profile ${work}/profile.db
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out STREQUAL "ok\nok Menu\nok 2\n")
  message(FATAL_ERROR "the steering choice did not persist:\n${out}\n${err}")
endif()
message(STATUS "e2e menu flow ok")
