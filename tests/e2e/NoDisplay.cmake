# Without --headless and without a display the game does not run invisibly: it says so and exits
# with status 1, at once, whether there is no display at all, one that answers nobody, or SDL
# would fall back to its offscreen or dummy video driver. No --frames: a run that went on without
# a window would only end at the timeout.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(no_display)

set(cases
  "no display|--unset=DISPLAY|--unset=WAYLAND_DISPLAY|--unset=SDL_VIDEODRIVER"
  "a display nobody serves|DISPLAY=:9999|--unset=WAYLAND_DISPLAY|--unset=SDL_VIDEODRIVER"
  "the offscreen driver|SDL_VIDEODRIVER=offscreen"
  "the dummy driver|SDL_VIDEODRIVER=dummy")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts what)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${parts} ${HAULWAY} --assets ${ASSETS_DIR} --profile ${HAULWAY_WORK}/profile.db
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 60)  # far beyond a failed start; a game running on would be stopped here
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${what}: expected exit code 1, got '${rc}'\nstderr:\n${err}")
  endif()
  if(NOT err MATCHES "no display: run with --headless for a run without a window")
    message(FATAL_ERROR "${what}: no 'no display' message\nstderr:\n${err}")
  endif()
endforeach()
message(STATUS "e2e no display ok")
