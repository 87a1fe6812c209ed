# The include check against small trees with the real layer table: a clean tree passes, and each
# kind of wrong edge fails with a message that names the file and the rule.
#
#   cmake -DSOURCE_DIR=<repository> -DWORK=<scratch folder> -P CheckIncludesCatches.cmake
cmake_minimum_required(VERSION 3.25)
set(CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
set(TABLE ${SOURCE_DIR}/docs/layers.md)

# A tree whose every edge is allowed: the shared layer reaches the host bridge, a scene folder
# reaches shared, profile and a platform package, a test reaches its helper.
function(write_clean_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/platform/core/Engine.h "#pragma once\n#include <vector>\n#include <nlohmann/json.hpp>\n")
  file(WRITE ${root}/src/platform/physics/Body.cpp "#include \"platform/core/Engine.h\"\n#include <btBulletDynamicsCommon.h>\n")
  file(WRITE ${root}/src/platform/android/Host.h "#pragma once\n#include \"platform/core/Engine.h\"\n")
  file(WRITE ${root}/src/platform/vehicle/Car.h "#pragma once\n")
  file(WRITE ${root}/src/shared/Caller.cpp "#include \"platform/android/Host.h\"\n")
  file(WRITE ${root}/src/shared/Tags.h "#pragma once\n")
  file(WRITE ${root}/src/profile/Coins.h "#pragma once\n#include \"shared/Tags.h\"\n")
  file(WRITE ${root}/src/level/Hud.cpp
       "#include \"level/Hud.h\"\n#include \"profile/Coins.h\"\n#include \"platform/vehicle/Car.h\"\n")
  file(WRITE ${root}/src/level/Hud.h "#pragma once\n  #  include \"shared/Tags.h\"\n")
  file(WRITE ${root}/tests/support/Fixture.h "#pragma once\n#include <gtest/gtest.h>\n")
  file(WRITE ${root}/tests/level/HudTest.cpp
       "#include \"level/Hud.h\"\n#include \"support/Fixture.h\"\n#include \"platform/android/Host.h\"\n")
endfunction()

function(run_check root out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DTABLE=${TABLE} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

write_clean_tree(${WORK}/clean)
run_check(${WORK}/clean rc text)
if(NOT rc EQUAL 0)
  list(APPEND failures "the clean tree failed:\n${text}")
endif()

# file in the tree | its text | what the message must say
set(cases
  "src/platform/core/Scene.h|#include \"level/Hud.h\"|src/platform/core/Scene.h: #include \"level/Hud.h\": platform/core may not include level"
  "src/platform/core/Draw.cpp|#include \"platform/physics/Body.cpp\"|platform/core may not include platform/physics"
  "src/frontend/Reward.cpp|#include \"level/Hud.h\"|frontend may not include level"
  "src/level/Pause.cpp|#include \"platform/android/Host.h\"|level may not include platform/android"
  "src/platform/vehicle/Wheel.cpp|#include \"../../shared/Tags.h\"|platform/vehicle may not include shared"
  "src/level/Crash.cpp|#include <btBulletDynamicsCommon.h>|#include <btBulletDynamicsCommon.h>: Bullet headers stay out of level"
  "src/profile/Store.cpp|#include <sqlite3.h>|SQLite headers stay out of profile"
  "src/shared/Check.cpp|#include <gtest/gtest.h>|GoogleTest headers stay out of shared"
  "src/shared/Panel.cpp|#include \"shared/Missing.h\"|src/shared/Panel.cpp: #include \"shared/Missing.h\" names no file"
  "src/newfolder/Thing.cpp|#include \"shared/Tags.h\"|src/newfolder/Thing.cpp: its folder has no row in the layer table")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 body)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(root ${WORK}/case${n})
  write_clean_tree(${root})
  file(WRITE ${root}/${file} "${body}\n")
  run_check(${root} rc text)
  string(FIND "${text}" "${expected}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    list(APPEND failures "${file} with '${body}': expected a failure saying '${expected}', got (exit ${rc}):\n${text}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the include check catches every wrong edge it was shown")
