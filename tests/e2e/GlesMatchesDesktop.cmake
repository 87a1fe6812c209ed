# The same frames of the menu, the garage and a level drawn offscreen through desktop OpenGL 3.3
# and through OpenGL ES 3.0 (--gles), as a phone draws them, come out alike: at least 99.5 % of the
# colour channels of each picture within 2 levels. And the menu drawn again after its GL context was
# destroyed and made anew (context-loss) is the picture it was before (the menu stands still from
# frame to frame; a level does not).
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(gles)

set(pictures menu garage level)
foreach(flavour desktop gles)
  set(dir ${HAULWAY_WORK}/${flavour})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/fixtures.script
"wait-scene Menu 5
frames 2
screenshot ${dir}/menu.png
context-loss
screenshot ${dir}/menu-after-loss.png
tap MenuCanvas/PlayButton
wait-scene Garage 3
frames 2
screenshot ${dir}/garage.png
profile set-int firstrun 1
profile set-int controls 1
load Scene
seconds 1
screenshot ${dir}/level.png
")
  set(args "")
  if(flavour STREQUAL "gles")
    set(args --gles)
  endif()
  haulway_run(SCRIPT ${dir}/fixtures.script PROFILE ${dir}/profile.db ARGS ${args})
endforeach()

# compare(LABEL A B PERCENT TOLERANCE): fails the test unless picture_diff accepts the two pictures.
function(compare label a b percent tolerance)
  execute_process(COMMAND ${PICTURE_DIFF} ${a} ${b} ${percent} ${tolerance}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}${err}" out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: ${out}\n  ${a}\n  ${b}")
  endif()
  message(STATUS "${label}: ${out}")
endfunction()

foreach(picture IN LISTS pictures)
  compare("${picture}, desktop against ES" ${HAULWAY_WORK}/desktop/${picture}.png ${HAULWAY_WORK}/gles/${picture}.png 99.5 2)
endforeach()
foreach(flavour desktop gles)
  compare("menu, ${flavour}, before and after a context loss" ${HAULWAY_WORK}/${flavour}/menu.png ${HAULWAY_WORK}/${flavour}/menu-after-loss.png 100 0)
endforeach()
message(STATUS "e2e gles ok")
