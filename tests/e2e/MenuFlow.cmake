# The front end end to end (MenuFlow.script), then a new start past the first garage visit that
# keeps the steering choice.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(menu)
# The last back press ends the game, so the script's last command never runs: a run cut short.
haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/MenuFlow.script HOST "^openad\nstart\nexit\n$" EXIT 1
            ERROR "the game ended after line [0-9]+; the commands after it did not run")

file(WRITE ${HAULWAY_WORK}/again.script [[
profile set-int firstrun 1      #=> ok
load Menu                       #=> ok Menu
profile get-int controls        #=> ok 2
]])
haulway_run(SCRIPT ${HAULWAY_WORK}/again.script)
message(STATUS "e2e menu flow ok")
