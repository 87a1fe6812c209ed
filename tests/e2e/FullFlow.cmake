# The whole game end to end on a fresh profile (FullFlow.script), then a restart of the app on the
# same profile (FullFlowRestart.script) that finds everything kept.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(full-flow)

haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/FullFlow.script
            HOST "^openad\nstart\ngarageopened\ngarageclosed\nlevelsclosed\ngamebreak\ngamebreak\nstart\ngarageopened\ngarageclosed\n$")
# The first finish paid exactly the level's bonus on top of what the HUD showed (driving bonuses).
math(EXPR paid "${coins} - ${hud_coins}")
if(NOT paid EQUAL bonus OR bonus LESS_EQUAL 0)
  message(FATAL_ERROR "the finish paid ${paid} coins (HUD ${hud_coins}, profile ${coins}), the bonus is ${bonus}")
endif()

haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/FullFlowRestart.script
            HOST "^openad\nstart\ngarageopened\ngarageclosed\nlevelsclosed\n$")
message(STATUS "e2e full flow ok: ${coins} coins after level 1")
