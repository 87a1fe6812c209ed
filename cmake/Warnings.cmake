# Project-wide compile flags: warnings for our own targets, sanitizers when asked.
add_library(haulway_flags INTERFACE)
target_compile_options(haulway_flags INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wno-unused-parameter)
if(HAULWAY_WERROR)
  target_compile_options(haulway_flags INTERFACE -Werror)
endif()
if(HAULWAY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
if(HAULWAY_BUILD_FUZZ)
  # Everything is instrumented for coverage; only the fuzz programs link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# haulway_folder_include_root(out): the include root of the source folder being configured. It
# holds that one folder under its path in src/ (build/include/level/level -> src/level), so a
# header is reached as "level/GameUI.h" only by targets that link the folder's library.
function(haulway_folder_include_root out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "haulway_add_library is for folders under src/, not ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  string(REPLACE "/" "_" flat "${folder}")
  set(root ${PROJECT_BINARY_DIR}/include/${flat})
  if(NOT IS_SYMLINK ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# haulway_add_library(name SOURCES ... DEPS ...): one static library per source folder, exporting
# only that folder's include root; what else it may include comes through its DEPS.
function(haulway_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  haulway_folder_include_root(root)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE haulway_flags ${ARG_PRIVATE_DEPS})
endfunction()

# haulway_add_test(name SOURCES ... DEPS ...): one GoogleTest binary registered with CTest.
function(haulway_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main haulway_flags)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE HAULWAY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# haulway_add_folders(folder ...): adds each folder that already has a CMakeLists.txt, in order, so
# the lists of source, test and benchmark folders can name folders that do not exist yet.
function(haulway_add_folders)
  foreach(folder IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
