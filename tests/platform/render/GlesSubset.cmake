# The renderer's GL calls, formats and shaders are the ones OpenGL ES 3.0 and OpenGL 3.3 core both
# have: a phone's driver refuses the desktop-only ones, usually by drawing nothing. Run with
# -DSOURCE_DIR=<source tree>. Each token below exists only on the desktop (or only from ES 3.1 on).
set(render ${SOURCE_DIR}/src/platform/render)
file(GLOB shaders ${render}/shaders/*.vert ${render}/shaders/*.frag)
set(code ${render}/GlDevice.cpp ${render}/GlDevice.h ${render}/WindowBackend.cpp)

set(desktopOnlyCalls
  glPolygonMode glTexImage1D glTexSubImage1D glGetTexImage glMapBuffer glDrawBuffer glClearDepth glDepthRange
  glPrimitiveRestartIndex glBindFragDataLocation glGetBufferSubData glPointSize glLogicOp glProvokingVertex
  glTexBuffer glMultiDrawArrays glMultiDrawElements glDrawElementsBaseVertex glFramebufferTexture
  glTexImage2DMultisample glQueryCounter glBeginConditionalRender glClampColor glGetTexLevelParameteriv)
set(desktopOnlyEnums
  GL_QUADS GL_QUAD_STRIP GL_POLYGON GL_TEXTURE_1D GL_TEXTURE_RECTANGLE GL_CLAMP_TO_BORDER GL_TEXTURE_BORDER_COLOR
  GL_BGRA GL_BGR GL_UNSIGNED_INT_8_8_8_8 GL_UNSIGNED_INT_8_8_8_8_REV GL_DEPTH_COMPONENT32 GL_RGBA16 GL_RGB16 GL_R16
  GL_RG16 GL_LINE_SMOOTH GL_POLYGON_SMOOTH GL_PROGRAM_POINT_SIZE GL_DOUBLE GL_CLIP_DISTANCE0 GL_PRIMITIVE_RESTART
  GL_TEXTURE_LOD_BIAS GL_MULTISAMPLE GL_FRAMEBUFFER_SRGB GL_FILL GL_LINE GL_DEPTH_CLAMP GL_TEXTURE_CUBE_MAP_SEAMLESS)
set(desktopOnlyShaderWords
  gl_FragColor gl_FragData texture2D textureCube texture2DProj sampler1D sampler2DRect textureRect double dvec2
  dvec3 dvec4 dmat4 noperspective gl_ClipDistance gl_PrimitiveID gl_Layer)

set(faults "")
# Appends to `faults` each of `words` that `file` uses as a whole word.
function(find_words file words)
  file(READ ${file} text)
  set(text " ${text} ")
  foreach(word IN LISTS words)
    if(text MATCHES "[^A-Za-z0-9_]${word}[^A-Za-z0-9_]")
      list(APPEND faults "${file}: ${word}")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(file IN LISTS code)
  find_words(${file} "${desktopOnlyCalls};${desktopOnlyEnums}")
endforeach()
if(NOT shaders)
  list(APPEND faults "no shaders found under ${render}/shaders")
endif()
foreach(file IN LISTS shaders)
  find_words(${file} "${desktopOnlyShaderWords}")
  file(READ ${file} text)
  # The code puts the version line in front; a second one, an extension or an explicit uniform
  # location (ES 3.1) would not compile on a phone.
  if(text MATCHES "#version|#extension|layout *\\([^)]*\\) *uniform")
    list(APPEND faults "${file}: #version, #extension or a uniform with a layout")
  endif()
  # GLSL ES gives fragment shaders no default float precision.
  if(file MATCHES "\\.frag$" AND NOT text MATCHES "precision (highp|mediump) float;")
    list(APPEND faults "${file}: no default float precision")
  endif()
endforeach()
# Where mediump shows (world positions, fog, the sky's rays, lighting), the shaders ask for highp.
foreach(name mesh.frag sky.frag)
  file(READ ${render}/shaders/${name} text)
  if(NOT text MATCHES "precision highp float;")
    list(APPEND faults "${name}: not highp")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "not within OpenGL ES 3.0:\n  ${shown}")
endif()
message(STATUS "the renderer stays within OpenGL ES 3.0")
