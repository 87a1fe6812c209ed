# Every screen of the game as a phone shows it, at 19.5:9 (2340x1080) and 20:9 (2400x1080) with the
# display's cut-out at the left: each screen is drawn to a picture, and no control may reach into
# the cut-out (cutout-check). The pictures stay in the test's work folder.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)

foreach(size 2340x1080 2400x1080)
  haulway_e2e_workdir(phone-screens-${size})
  set(shots ${HAULWAY_WORK})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/PhoneScreens.script.in ${shots}/screens.script @ONLY)
  haulway_run(SCRIPT ${shots}/screens.script ARGS --phone --size ${size})
  file(GLOB pictures ${shots}/*.png)
  list(LENGTH pictures count)
  if(count LESS 12)
    message(FATAL_ERROR "only ${count} pictures at ${size} in ${shots}")
  endif()
endforeach()
message(STATUS "e2e phone screens ok")
