# The window's place kept beside the profile, through the real program in a real window (under
# xvfb-run on a 1920x1080 screen): kept where it was, a place off every display opens centred, a
# broken file gives one warning and a first-run window, and a run given --size leaves the file be.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(window_habits)
set(file ${HAULWAY_WORK}/profile.window.json)

# Runs the game in a window for a few frames; sets `err` to its standard error. The display is
# looked for from a number of this run's own, so runs in other builds seldom race for the same.
string(RANDOM LENGTH 3 ALPHABET 123456789 firstDisplay)
function(run_window)
  execute_process(
    COMMAND ${XVFB_RUN} -a -n ${firstDisplay} -s "-screen 0 1920x1080x24" ${HAULWAY} --profile ${HAULWAY_WORK}/profile.db
            --assets ${ASSETS_DIR} --scene Menu --frames 10 ${ARGN}
    RESULT_VARIABLE rc ERROR_VARIABLE stderr OUTPUT_QUIET TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the windowed run failed (${rc}): ${stderr}")
  endif()
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

# Checks the file holds exactly this place.
function(expect_place x y width height fullscreen why)
  file(READ ${file} text)
  foreach(field x y width height fullscreen)
    string(JSON got ERROR_VARIABLE bad GET "${text}" ${field})
    if(bad OR NOT got STREQUAL "${${field}}")
      message(FATAL_ERROR "${why}: \"${field}\" is '${got}', not '${${field}}' in:\n${text}")
    endif()
  endforeach()
endfunction()

run_window()
expect_place(320 180 1280 720 OFF "a first run keeps its centred window")

file(WRITE ${file} [[{"x": 50, "y": 70, "width": 900, "height": 500, "fullscreen": false}]])
run_window()
expect_place(50 70 900 500 OFF "a kept place")

file(WRITE ${file} [[{"x": 50, "y": 70, "width": 900, "height": 500, "fullscreen": true}]])
run_window()
expect_place(50 70 900 500 ON "fullscreen, with the window's own place kept for later")

file(WRITE ${file} [[{"x": 9000, "y": 70, "width": 1000, "height": 600, "fullscreen": false}]])
run_window()
expect_place(460 240 1000 600 OFF "off every display, opened centred")

file(WRITE ${file} "{\"x\": 50, ")
run_window()
string(REGEX MATCHALL "profile.window.json" named "${err}")
list(LENGTH named count)
if(NOT count EQUAL 1 OR NOT err MATCHES "profile.window.json: not JSON; the window opens as on a first run")
  message(FATAL_ERROR "a broken file gives one warning naming it, not:\n${err}")
endif()
expect_place(320 180 1280 720 OFF "a broken file: a first-run window, kept afresh")

file(WRITE ${file} [[{"x": 50, "y": 70, "width": 900, "height": 500, "fullscreen": false}]])
run_window(--size 640x400)
expect_place(50 70 900 500 OFF "a run given --size keeps its window to itself")
message(STATUS "e2e window habits ok")
