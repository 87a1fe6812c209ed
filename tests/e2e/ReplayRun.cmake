# A level run recorded by one process plays back as the same run in a fresh one, on a scratch
# profile: the player's profile is left byte for byte as it was. A file that is no recording, and
# a pipe, are refused with an error naming the file and what is wrong, without waiting on the pipe.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(replay)

# The demo plays through the menus into the first level and finishes it.
haulway_run(ARGS --autopilot --frames 2400)
set(run ${HAULWAY_WORK}/runs/level_0_last.hwrun)
if(NOT EXISTS ${run})
  message(FATAL_ERROR "the demo's run of level 1 was not kept as ${run}")
endif()

# profile_sums(OUT): every file of the player's profile (the database and its journal) with its
# checksum, as one list.
function(profile_sums out)
  file(GLOB files RELATIVE ${HAULWAY_WORK} ${HAULWAY_WORK}/profile.db*)
  set(sums "")
  foreach(f ${files})
    file(SHA256 ${HAULWAY_WORK}/${f} sum)
    list(APPEND sums "${f}=${sum}")
  endforeach()
  set(${out} "${sums}" PARENT_SCOPE)
endfunction()

profile_sums(sums)
haulway_run(ARGS --replay ${run}
            OUTPUT "^same run: level 1: [0-9]+ steps \\(replayed [0-9]+\\), checkpoints and finish on the same steps, [0-9]+ coins \\(replayed [0-9]+\\), last pose 0\\.000 mm\n$")
profile_sums(sumsAfter)
if(NOT sums STREQUAL sumsAfter)
  message(FATAL_ERROR "the replay touched the player's profile:\nbefore ${sums}\nafter  ${sumsAfter}")
endif()

file(WRITE ${HAULWAY_WORK}/notes.hwrun "not a run at all")
haulway_run(ARGS --replay ${HAULWAY_WORK}/notes.hwrun EXIT 1 ERROR "cannot replay .*notes.hwrun: field magic: not a run recording")
execute_process(COMMAND mkfifo ${HAULWAY_WORK}/pipe.hwrun RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make a pipe")
endif()
haulway_run(ARGS --replay ${HAULWAY_WORK}/pipe.hwrun EXIT 1 ERROR "cannot replay .*pipe.hwrun: not a regular file")
message(STATUS "e2e replay ok")
