# --profile naming a folder, a pipe or nothing: a clear error and a non-zero exit, and the folder
# or pipe is left exactly as it was (a typo must never move the player's own folder).
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(profile_path)

file(WRITE ${HAULWAY_WORK}/games/notes.txt "mine")
haulway_run(PROFILE ${HAULWAY_WORK}/games ARGS --scene Loading --frames 1 EXIT NONZERO
            ERROR "cannot open the profile: .*games is a folder, not a profile file")
if(NOT EXISTS ${HAULWAY_WORK}/games/notes.txt)
  message(FATAL_ERROR "the folder named as the profile was moved")
endif()
file(GLOB moved ${HAULWAY_WORK}/games.broken-*)
if(moved)
  message(FATAL_ERROR "the folder named as the profile was moved aside: ${moved}")
endif()

execute_process(COMMAND mkfifo ${HAULWAY_WORK}/pipe RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make a pipe")
endif()
haulway_run(PROFILE ${HAULWAY_WORK}/pipe ARGS --scene Loading --frames 1 EXIT NONZERO
            ERROR "pipe is not a regular file")

haulway_run(ARGS --scene Loading --frames 1 --profile= EXIT NONZERO ERROR "--profile: the path is empty")
message(STATUS "e2e profile path ok")
