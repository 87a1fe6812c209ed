# Runs GarageFlow.script through the binary on a fresh profile and checks every answer, the
# purchase line of the log and the host operations the garage sent.
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/HaulwayRun.cmake)
haulway_e2e_workdir(garage)
haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GarageFlow.script
            ERROR "Active vehicle: 1; Current coins: 4850; Vehicle price: 1200"
            HOST "garageopened\n(.*\n)?garageclosed\n$")
message(STATUS "garage flow ok")
