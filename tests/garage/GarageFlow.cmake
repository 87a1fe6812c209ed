# Runs GarageFlow.script through the binary on a fresh profile and checks every answer and the
# host operations the garage sent.
set(work ${CMAKE_CURRENT_BINARY_DIR}/e2e-garage)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(assets ${SOURCE_DIR}/assets)

execute_process(COMMAND ${HAULWAY} --headless --script ${SCRIPT} --assets ${assets} --profile ${work}/profile.db
                        --host-log ${work}/host.log
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
"ok Menu at [0-9.]+
ok
ok Garage at [0-9.]+
ok 1
ok 1
ok 0
ok 150
ok
ok
ok \"5000\"
ok
ok true
ok
ok false
ok 110
ok 200
ok 4850
ok
ok true
ok
ok frame [0-9]+
ok Garage
ok
ok true
ok
ok false
ok 1
ok 3650
ok
ok SelectLevel at [0-9.]+
ok 1
$")
if(NOT rc EQUAL 0 OR NOT out MATCHES "^${expected}")
  message(FATAL_ERROR "garage flow (exit ${rc}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "Active vehicle: 1; Current coins: 4850; Vehicle price: 1200")
  message(FATAL_ERROR "no purchase line in the log:\n${err}")
endif()
file(READ ${work}/host.log hostlog)
if(NOT hostlog MATCHES "garageopened\n(.*\n)?garageclosed\n$")
  message(FATAL_ERROR "host operations: ${hostlog}")
endif()
message(STATUS "garage flow ok")
