#pragma once
// Private to the render folder: the shader texts of shaders/, built into the program. Each is
// valid GLSL ES 3.00 and GLSL 3.30 core once GlDevice puts the version line in front.
namespace hw::shader_text {
extern const char* const kMeshVert;
extern const char* const kMeshFrag;
extern const char* const kOverlayVert;
extern const char* const kOverlayFrag;
extern const char* const kSkyVert;
extern const char* const kSkyFrag;
extern const char* const kShadowVert;
extern const char* const kShadowFrag;
}  // namespace hw::shader_text
