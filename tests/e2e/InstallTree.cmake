# The installed game: `cmake --install` lays out bin/, share/haulway/, the menu entry and its icon,
# and the installed program, started from an unrelated folder without --assets, plays from its own
# share/haulway (a scene that exists only there loads). Its command line answers --version, and a
# usage error is one line and exit status 2.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(install_tree)
set(prefix ${HAULWAY_WORK}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(f bin/haulway share/haulway/scenes/Menu.json share/applications/haulway.desktop
          share/icons/hicolor/256x256/apps/haulway.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install tree lacks ${f}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/haulway.desktop desktop)
list(FIND desktop "Exec=haulway" exec)
list(FIND desktop "Icon=haulway" icon)
if(exec EQUAL -1 OR icon EQUAL -1)
  message(FATAL_ERROR "the menu entry does not start haulway with its icon: ${desktop}")
endif()

# Only the installed tree has this scene: if it loads, the installed assets were found.
file(COPY_FILE ${prefix}/share/haulway/scenes/Menu.json ${prefix}/share/haulway/scenes/InstalledOnly.json)
set(elsewhere ${HAULWAY_WORK}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${prefix}/bin/haulway --headless --scene InstalledOnly --frames 3
                        --profile ${HAULWAY_WORK}/profile.db
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game did not play from another folder (exit ${rc}):\n${out}\n${err}")
endif()
haulway_check_profile_kept("${out}" "${err}" "the installed game:\n${out}\n${err}")

execute_process(COMMAND ${prefix}/bin/haulway --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^haulway [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version answered '${out}' with exit ${rc}")
endif()

# Usage errors: exit status 2 and exactly one line that names the option.
foreach(bad "--frames;3x" "--no-such" "--size;huge" "--soak-seconds;-1" "--headless=yes" "--frames")
  list(GET bad 0 option)
  execute_process(COMMAND ${prefix}/bin/haulway ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  string(REGEX REPLACE "=.*" "" option "${option}")
  string(FIND "${err}" "${option}" named)
  if(NOT rc EQUAL 2 OR NOT lines EQUAL 1 OR named EQUAL -1)
    message(FATAL_ERROR "'${bad}' gave exit ${rc} and:\n${err}")
  endif()
endforeach()
message(STATUS "e2e install tree ok")
