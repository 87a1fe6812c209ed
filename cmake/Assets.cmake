# The build's assets folder, build/<preset>/assets: the game's files from assets/ and the font it
# draws every text in, with the font's licence, from the Debian package fonts-dejavu-core (named
# in scripts/install-deps.sh). The game finds it next to the program; tests, an install and the
# APK's assets take this same folder, so the font is never looked for on the system at run time.
set(HAULWAY_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
set(HAULWAY_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The game's font (fonts-dejavu-core)")
set(HAULWAY_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "The font's licence (fonts-dejavu-core)")
foreach(file ${HAULWAY_FONT} ${HAULWAY_FONT_LICENSE})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: install fonts-dejavu-core (scripts/install-deps.sh)")
  endif()
endforeach()
# Runs on every build; it copies only what changed.
add_custom_target(haulway_assets ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/assets -DDEST=${HAULWAY_ASSETS_DIR}
          -DFONT=${HAULWAY_FONT} -DFONT_LICENSE=${HAULWAY_FONT_LICENSE} -P ${PROJECT_SOURCE_DIR}/cmake/CopyAssets.cmake
  COMMENT "Assets folder ${HAULWAY_ASSETS_DIR}"
  VERBATIM)
