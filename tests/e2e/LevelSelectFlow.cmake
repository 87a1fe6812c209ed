# The shipped level selection scene end to end: its buttons are bound, a locked level does nothing,
# the arrows page, and an open level is stored and announced to the host before the level loads.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(levels)
haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/LevelSelectFlow.script HOST "^levelsclosed\n$")
message(STATUS "e2e level selection ok")
