# A run that could not do what it was asked fails with a message and a non-zero exit: a script
# that cannot be read, a screenshot or host log that cannot be written, a script cut short by the
# game ending before it.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(failed)

haulway_run(ARGS --script ${HAULWAY_WORK} EXIT 1 ERROR "cannot read script .*: it is a directory")
haulway_run(ARGS --script ${HAULWAY_WORK}/missing.script EXIT 1
            ERROR "cannot read script .*missing.script: No such file or directory")

file(WRITE ${HAULWAY_WORK}/shot.script [[
frames 2                        #=> ok frame 2
screenshot /dev/full            #=> error: no screenshot: cannot write /dev/full: No space left on device
]])
haulway_run(SCRIPT ${HAULWAY_WORK}/shot.script)
haulway_run(ARGS --frames 2 --screenshot /dev/full EXIT NONZERO
            ERROR "screenshot not written: cannot write /dev/full: No space left on device")

# The loading scene sends "openad" after one second; the host log cannot take it.
haulway_run(ARGS --frames 90 --host-log /dev/full EXIT NONZERO
            ERROR "the host log /dev/full lost the line 'openad': No space left on device")
haulway_run(ARGS --frames 1 --host-log ${HAULWAY_WORK}/no/such/folder/host.log EXIT NONZERO
            ERROR "cannot write the host log .*host.log")

# Back in the menu ends the game; the command after it never runs.
file(WRITE ${HAULWAY_WORK}/short.script [[
wait-scene Menu 5               #=> ok Menu at .*
back                            #=> ok
scene                           #=> -
]])
haulway_run(SCRIPT ${HAULWAY_WORK}/short.script EXIT 1
            ERROR "script .*short.script failed: the game ended after line 2; the commands after it did not run")
message(STATUS "e2e failed runs ok")
