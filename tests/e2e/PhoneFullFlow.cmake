# The whole game end to end as a phone plays it (--phone, PhoneFullFlow.script): fingers and tilt
# drive, no control lies in the display's cut-out, and the host hears what it does on a desktop run.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(phone-full-flow)

haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PhoneFullFlow.script ARGS --phone
            HOST "^openad\nstart\ngarageopened\ngarageclosed\nlevelsclosed\ngamebreak\ngamebreak\nstart\ngarageopened\ngarageclosed\n$")
message(STATUS "e2e phone full flow ok")
