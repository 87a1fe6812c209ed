# The game played with a game controller alone (PadFlow.script), from the menu to a finished first
# level and back.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(pad)
haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PadFlow.script)
message(STATUS "e2e pad flow ok")
