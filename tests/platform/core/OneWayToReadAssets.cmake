# Every read of the game's files goes through the asset interface (platform/core/AssetFiles.h),
# which a phone serves from inside its app package: no other code opens files by path with the
# C++ streams, the C library or SDL's path loaders. (Files the game writes, a screenshot or a log,
# are not assets.) Run with -DSOURCE_DIR=<source tree>.
cmake_policy(VERSION 3.25)
set(openers "std::ifstream" "std::fstream" "fopen\\([^)]*\"r" "TTF_OpenFont\\(" "IMG_Load\\(" "SDL_LoadWAV\\(" "SDL_RWFromFile\\(" "Mix_LoadWAV\\(" "Mix_LoadMUS\\(")
# The two readers behind the interface, and the app's files that are not assets: the automation
# script it is given, the process's own memory figures and the window file beside the profile.
set(allowed
  src/platform/core/AssetFiles.cpp
  src/platform/device/SdlAssetFiles.cpp
  src/app/ScriptRunner.cpp
  src/app/SoakRunner.cpp
  src/app/WindowFile.cpp)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(faults "")
foreach(file IN LISTS sources)
  if(file IN_LIST allowed)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines)
  foreach(opener IN LISTS openers)
    foreach(line IN LISTS lines)
      if(line MATCHES "${opener}" AND NOT line MATCHES "^[ \t]*//")
        list(APPEND faults "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "files opened by path outside the asset interface:\n  ${text}")
endif()
message(STATUS "asset reads: all through the asset interface")
