# A scene that cannot be loaded mid-game (the garage file is broken when the player presses Play):
# the menu stays, its loading overlay goes away again so Play can be pressed, and a notice says
# the garage could not be loaded.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(broken)
file(COPY ${SOURCE_DIR}/assets DESTINATION ${HAULWAY_WORK})
file(WRITE ${HAULWAY_WORK}/assets/scenes/Garage.json "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}")
file(WRITE ${HAULWAY_WORK}/play.script [[
wait-scene Menu 5                              #=> ok Menu at .*
frames 1                                       #=> ok frame .*
active SceneLoadNotice/Banner                  #=> ok false
tap MenuCanvas/PlayButton                      #=> ok
frames 2                                       #=> ok frame .*
scene                                          #=> ok Menu
active MenuCanvas/LoadingOverlay               #=> ok false
active SceneLoadNotice/Banner                  #=> ok true
text SceneLoadNotice/Banner/Message            #=> ok The garage could not be loaded. Please try again.
seconds 5                                      #=> ok .*
active SceneLoadNotice/Banner                  #=> ok false
tap MenuCanvas/PlayButton                      #=> ok
frames 2                                       #=> ok frame .*
active SceneLoadNotice/Banner                  #=> ok true
tap MenuCanvas/SettingsButton                  #=> ok
active MenuCanvas/SettingsDialog               #=> ok true
]])
haulway_run(SCRIPT ${HAULWAY_WORK}/play.script ASSETS ${HAULWAY_WORK}/assets ERROR "Garage.json: object 'A'")
message(STATUS "e2e broken scene ok")
