#pragma once
// Private to the render folder: draws a RenderFrame with OpenGL 3.3 core or OpenGL ES 3.0 (the
// calls, formats and shaders are the ones both have) into the framebuffer the surface gives.
//
// Every GPU object is made on first use from what the CPU side keeps (mesh data, texture pixels,
// render target sizes), so a device made afresh in a new context draws the same frame again: that
// is how a lost context (an Android app back from the background) is rebuilt.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/render/Bitmap.h"

namespace hw {

// Gives `fbo` a colour (RGBA8) and a depth renderbuffer of `width` x `height` and leaves it bound:
// the window's stand-in offscreen, and the smaller picture of a scaled-down 3D view.
void StoreColorDepthTarget(GLuint fbo, GLuint color, GLuint depth, int width, int height);

class GlDevice {
 public:
  ~GlDevice();
  // Needs a current context. `gles` picks the shader version line.
  bool Init(bool gles, std::string* error);
  // Draws into `windowFbo` of `width` x `height` pixels.
  void DrawFrame(const RenderFrame& frame, GLuint windowFbo, int width, int height, FrameStats& stats);
  // Draws the frame as DrawFrame does and waits for the GPU to finish: the milliseconds taken.
  double TimeFrame(const RenderFrame& frame, GLuint windowFbo, int width, int height);
  // Rows from the top down.
  void ReadPixels(GLuint fbo, int width, int height, Bitmap& out);
  // Forgets every GL object without deleting it: their context is gone, and with it the objects.
  void Abandon();

 private:
  struct GpuMesh {
    std::weak_ptr<const MeshData> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint tex = 0;
    uint64_t version = 0;
    GLuint fbo = 0, depth = 0;  // render targets
    int width = 0, height = 0;
  };

  GpuMesh* MeshFor(const MeshPtr& m);
  GpuTexture* TextureFor(const TexturePtr& t);
  // `viewportScale`: the share of the pass's viewport drawn into (a scaled-down 3D view).
  void DrawPass(const CameraPass& pass, const RenderFrame& frame, FrameStats& stats, float viewportScale = 1.f);
  void DrawSky(const CameraPass& pass, const SunLight& sun, FrameStats& stats);
  // Draws the casters into the shadow map (made or resized on first use).
  void DrawShadowMap(const ShadowMap& shadow, FrameStats& stats);
  // Draws `items` in order, one instanced call for each run of the same mesh, texture and
  // lighting. `uploadMaterial` false: only the mesh counts (the shadow pass).
  void DrawInstanced(const std::vector<const DrawItem*>& items, bool uploadMaterial, FrameStats& stats);
  void DrawOverlay(const std::vector<OverlayQuad>& quads, int width, int height, FrameStats& stats);
  void Sweep();

  GLuint meshProgram_ = 0, overlayProgram_ = 0, skyProgram_ = 0, shadowProgram_ = 0;
  GLuint shadowTex_ = 0, shadowFbo_ = 0;
  // The 3D view drawn at a lower scale before it is stretched over the window.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  // Binds the scaled picture of `width` x `height` (made or resized on first use).
  void BindScene(int width, int height);
  int shadowSize_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint overlayVao_ = 0, overlayVbo_ = 0, skyVao_ = 0;
  GLuint whiteTex_ = 0;
  std::map<const MeshData*, GpuMesh> meshes_;
  std::map<uint64_t, GpuTexture> textures_;
  int framesSinceSweep_ = 0;
  struct {
    GLint viewProj, eye, sunDir, sunColor, ambient, ground, fogColor, fogDensity, lit, useTex, tex, pointCount, pointPos,
        pointColor, pointDir, shadowViewProj, shadowMap, shadowOn, shadowTexel;
  } mu_{};
  struct {
    GLint screen, tex;
  } ou_{};
  struct {
    GLint invViewProj, zenith, horizon, toSun, disc;
  } su_{};
  GLint shadowViewProjU_ = 0;
};

}  // namespace hw
