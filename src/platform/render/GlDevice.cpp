/*
 * Turns a RenderFrame into OpenGL calls: DrawFrame draws the shadow map first, then the camera
 * passes in their given order, then the overlay over the window. Init has to succeed before that,
 * with a context current, because it makes the programs, the instance buffer and the plain white
 * texture that the drawing methods share. Those methods don't hold on to meshes or textures but
 * ask MeshFor and TextureFor at each use, which upload again when the version has moved on.
 * DrawInstanced serves both the shadow map and the camera passes, feeding sorted items through the
 * one instance buffer. GL state outlives each call, so methods set what they depend on, and
 * several steps exist only to put state back for the next one.
 */
#include "platform/render/GlDevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <tuple>
#include <vector>

#include "platform/render/ShaderText.h"

namespace hw {

namespace {

// Gives 0 on failure, with the shader already deleted, so a caller has nothing to release. GL cuts
// the log to the buffer and ends it with a null, which makes the append to `error` valid however
// long the message was.
GLuint Compile(GLenum type, const std::string& src, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds a program from two shader bodies, putting `version` in front of each since a #version
// line has to come before the code. Gives 0 on failure and frees whatever was made up to then.
GLuint Link(const std::string& version, const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, version + vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, version + fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader deleted while attached is only marked: GL frees it together with the program, so the
  // two names need no further tracking, whether linking worked or not.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The layout of a mesh's vertex buffer: 12 floats, 48 bytes, with the fields at bytes 0, 12, 24
// and 32. MeshFor's attribute pointers take stride and offsets from it, so a new field also needs
// its own attribute there.
struct MeshVertex {
  float pos[3], normal[3], uv[2], color[4];
};
// One drawn copy of a mesh: 80 bytes, the matrix column by column and then the colour at byte 64.
// MeshFor describes this layout to GL and DrawInstanced fills it.
struct Instance {
  float model[16];
  float color[4];
};
// A corner of an overlay quad, 32 bytes. Init sets its attributes up once, as all quads go through
// the same buffer.
struct OverlayVertex {
  float pos[2], uv[2], color[4];
};

}  // namespace

// Deletes GL objects, so the context that made them must be current, unless Abandon has run: that
// leaves no name here to delete, and no GL call is made.
GlDevice::~GlDevice() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) {
    glDeleteTextures(1, &t.tex);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (overlayProgram_) glDeleteProgram(overlayProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (shadowProgram_) glDeleteProgram(shadowProgram_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (overlayVbo_) glDeleteBuffers(1, &overlayVbo_);
  if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (whiteTex_) glDeleteTextures(1, &whiteTex_);
}

// Zeroes each size along with its objects, so that the checks in DrawShadowMap and BindScene see
// nothing allocated. The programs are gone too: Init has to run again before this device can draw.
void GlDevice::Abandon() {
  meshes_.clear();
  textures_.clear();
  meshProgram_ = overlayProgram_ = skyProgram_ = shadowProgram_ = 0;
  shadowTex_ = shadowFbo_ = 0;
  shadowSize_ = 0;
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
  sceneWidth_ = sceneHeight_ = 0;
  instanceVbo_ = overlayVbo_ = overlayVao_ = skyVao_ = whiteTex_ = 0;
}

bool GlDevice::Init(bool gles, std::string* error) {
  std::string version = gles ? "#version 300 es\n" : "#version 330 core\n";
  // All four programs are tried before the check, so when several fail `error` holds the text of
  // the last one. Those that did link stay in their members for the destructor to delete.
  meshProgram_ = Link(version, shader_text::kMeshVert, shader_text::kMeshFrag, error);
  overlayProgram_ = Link(version, shader_text::kOverlayVert, shader_text::kOverlayFrag, error);
  skyProgram_ = Link(version, shader_text::kSkyVert, shader_text::kSkyFrag, error);
  shadowProgram_ = Link(version, shader_text::kShadowVert, shader_text::kShadowFrag, error);
  if (!meshProgram_ || !overlayProgram_ || !skyProgram_ || !shadowProgram_) return false;
  // A uniform that the linked program does not use gives location -1, and GL ignores values sent
  // to -1, so a missing one is no error here.
  shadowViewProjU_ = glGetUniformLocation(shadowProgram_, "uShadowViewProj");
  su_.toSun = glGetUniformLocation(skyProgram_, "uToSun");
  su_.disc = glGetUniformLocation(skyProgram_, "uDisc");
  mu_.ground = glGetUniformLocation(meshProgram_, "uGround");
  mu_.pointDir = glGetUniformLocation(meshProgram_, "uPointDir");
  mu_.shadowViewProj = glGetUniformLocation(meshProgram_, "uShadowViewProj");
  mu_.shadowMap = glGetUniformLocation(meshProgram_, "uShadowMap");
  mu_.shadowOn = glGetUniformLocation(meshProgram_, "uShadowOn");
  mu_.shadowTexel = glGetUniformLocation(meshProgram_, "uShadowTexel");
  su_.invViewProj = glGetUniformLocation(skyProgram_, "uInvViewProj");
  su_.zenith = glGetUniformLocation(skyProgram_, "uZenith");
  su_.horizon = glGetUniformLocation(skyProgram_, "uHorizon");
  mu_.viewProj = glGetUniformLocation(meshProgram_, "uViewProj");
  mu_.eye = glGetUniformLocation(meshProgram_, "uEye");
  mu_.sunDir = glGetUniformLocation(meshProgram_, "uSunDir");
  mu_.sunColor = glGetUniformLocation(meshProgram_, "uSunColor");
  mu_.ambient = glGetUniformLocation(meshProgram_, "uAmbient");
  mu_.fogColor = glGetUniformLocation(meshProgram_, "uFogColor");
  mu_.fogDensity = glGetUniformLocation(meshProgram_, "uFogDensity");
  mu_.lit = glGetUniformLocation(meshProgram_, "uLit");
  mu_.useTex = glGetUniformLocation(meshProgram_, "uUseTex");
  mu_.tex = glGetUniformLocation(meshProgram_, "uTex");
  mu_.pointCount = glGetUniformLocation(meshProgram_, "uPointCount");
  mu_.pointPos = glGetUniformLocation(meshProgram_, "uPointPos");
  mu_.pointColor = glGetUniformLocation(meshProgram_, "uPointColor");
  ou_.screen = glGetUniformLocation(overlayProgram_, "uScreen");
  ou_.tex = glGetUniformLocation(overlayProgram_, "uTex");

  glGenBuffers(1, &instanceVbo_);
  // The sky's triangle comes from gl_VertexID alone: its array has no attribute enabled.
  glGenVertexArrays(1, &skyVao_);
  // The array object records each pointer together with the buffer bound to GL_ARRAY_BUFFER at the
  // time of the call. The overlay buffer must therefore be bound before the pointers are set;
  // later, DrawOverlay can replace its contents without setting them again.
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);

  // A single white texel, bound wherever an item or a quad has no usable texture, so the shaders'
  // sampler has something to read.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps; without this the one-level texture would count
  // as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Finds or uploads the GPU copy of a mesh; null when there is no mesh or it has no indices, which
// DrawInstanced takes as nothing to draw. An entry is reused only if its source is still alive and
// the version matches, because the key is a bare address. The pointer given back stays valid while
// other meshes are added, as a std::map does not move its entries.
GlDevice::GpuMesh* GlDevice::MeshFor(const MeshPtr& m) {
  if (!m || m->indices.empty()) return nullptr;
  auto it = meshes_.find(m.get());
  if (it != meshes_.end() && !it->second.source.expired() && it->second.version == m->version) return &it->second;
  if (it != meshes_.end()) {  // a freed mesh whose address came back, or one changed in place
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
  // The separate arrays are woven into one. Positions set the vertex count; where a shorter array
  // runs out, the vertex gets an upward normal, a zero uv or white, so a mesh with positions and
  // indices alone can still be drawn.
  std::vector<MeshVertex> verts(m->positions.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    auto& v = verts[i];
    std::memcpy(v.pos, &m->positions[i], sizeof v.pos);
    Vec3 n = i < m->normals.size() ? m->normals[i] : Vec3(0, 1, 0);
    std::memcpy(v.normal, &n, sizeof v.normal);
    Vec2 uv = i < m->uvs.size() ? m->uvs[i] : Vec2(0.f);
    std::memcpy(v.uv, &uv, sizeof v.uv);
    Vec4 c = i < m->colors.size() ? m->colors[i] : Vec4(1.f);
    std::memcpy(v.color, &c, sizeof v.color);
  }
  GpuMesh g;
  g.source = m;
  g.version = m->version;
  g.indexCount = static_cast<GLsizei>(m->indices.size());
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // The index buffer's binding is part of the array object, so it has to happen while g.vao is
  // bound. Drawing then needs only the array object.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)), m->indices.data(),
               GL_STATIC_DRAW);
  // Per-instance model matrix and colour come from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A 4x4 matrix attribute takes four locations, one for each column: 4 to 7, at bytes 0, 16, 32
  // and 48 of an Instance. The divisor of 1 moves them on once per instance instead of once per
  // vertex.
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(static_cast<GLuint>(4 + c));
    glVertexAttribPointer(static_cast<GLuint>(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(float) * 4 * static_cast<size_t>(c)));
    glVertexAttribDivisor(static_cast<GLuint>(4 + c), 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(8, 1);
  glBindVertexArray(0);
  return &(meshes_[m.get()] = g);
}

// Finds or brings up to date the GPU copy of a texture; null when there is none or a side is not
// positive. It has three ways: storage and a framebuffer for a render target, only the changed
// rectangles when our copy is recent enough, or the whole bitmap. An upload leaves the texture
// bound on whichever unit is active, so callers bind what they need afterwards.
GlDevice::GpuTexture* GlDevice::TextureFor(const TexturePtr& t) {
  if (!t || t->width() <= 0 || t->height() <= 0) return nullptr;
  // A texture seen for the first time gets an empty entry here, with version 0 and size 0 x 0, and
  // these values keep it off the partial path below.
  GpuTexture& g = textures_[t->id()];
  if (g.tex && g.version == t->version()) return &g;
  g.source = t;
  // Kept before the new size overwrites them: a partial update is valid only if the storage
  // already has the texture's present size.
  const int oldWidth = g.width, oldHeight = g.height;
  if (!g.tex) glGenTextures(1, &g.tex);
  glBindTexture(GL_TEXTURE_2D, g.tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  g.width = t->width();
  g.height = t->height();
  if (t->isRenderTarget()) {
    // Allocates storage without pixels: the picture comes from a camera pass that draws into it.
    // The framebuffer and depth buffer keep their names when the target is set up again, and only
    // their storage is replaced.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!g.fbo) glGenFramebuffers(1, &g.fbo);
    if (!g.depth) glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  } else if (g.version >= t->fullVersion() && oldWidth == t->width() && oldHeight == t->height() && g.version > 0) {
    // Only the rectangles changed since our copy (a text atlas gaining a text).
    const Bitmap& b = t->pixels();
    // Rows are packed with no padding between them, here and in the full upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our copy already holds regions up to its own version. With the copy at version 5 and regions
    // of versions 4, 5 and 7, only the last is sent.
    for (const auto& r : t->changedRegions()) {
      if (r.version <= g.version) continue;
      // The rectangle is turned over as well as its place: its top row goes last in `rows`.
      std::vector<uint8_t> rows(static_cast<size_t>(r.width) * r.height * 4);
      for (int y = 0; y < r.height; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(r.height - 1 - y) * r.width * 4, b.At(r.x, r.y + y),
                    static_cast<size_t>(r.width) * 4);
      // The y offset counts from the bottom. In a bitmap 256 high, a rectangle at y 10 and 20 high
      // starts at GL row 256 - 10 - 20 = 226, and its top row lands on row 245.
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, b.height - r.y - r.height, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      rows.data());
    }
  } else {
    // Bitmaps are stored from the top row down; GL's first row is the bottom one.
    const Bitmap& b = t->pixels();
    std::vector<uint8_t> flipped(b.rgba.size());
    const size_t row = static_cast<size_t>(b.width) * 4;
    for (int y = 0; y < b.height; ++y)
      std::memcpy(flipped.data() + static_cast<size_t>(b.height - 1 - y) * row, b.rgba.data() + static_cast<size_t>(y) * row, row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  }
  g.version = t->version();
  return &g;
}

// Frees the GPU side of textures that no longer exist on the CPU side. DrawFrame calls it before
// drawing starts, so no pointer from TextureFor is in use when entries go.
void GlDevice::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.tex);
      if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
      if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws depth alone, as the light sees the casters. It runs before the camera passes, which read
// the result through texture unit 1, and leaves its own framebuffer and viewport set for them to
// replace.
void GlDevice::DrawShadowMap(const ShadowMap& shadow, FrameStats& stats) {
  // A size outside the range is pulled in: 8 becomes 16 and 8192 becomes 4096. The clamped value
  // is the one kept in shadowSize_, so an oversized request does not allocate again each frame.
  const int size = std::clamp(shadow.size, 16, 4096);
  if (!shadowTex_ || shadowSize_ != size) {
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Looked up with a comparison: each tap gives the lit share of the 2x2 texels round it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off; GL
    // 3.3 would otherwise treat it as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  // A clear obeys both the scissor rectangle and the depth mask, so these are put right before
  // glClear; left over from earlier drawing, they could keep old depths in the map.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushed back along the slope, so a lit face does not shadow itself in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 2.f);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowViewProjU_, 1, GL_FALSE, &shadow.viewProjection[0][0]);
  std::vector<const DrawItem*> casters;
  casters.reserve(shadow.casters.size());
  for (auto& item : shadow.casters) casters.push_back(&item);
  // Brings equal meshes together, whatever their material: casters A, B, A become two runs and so
  // two calls.
  std::stable_sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) { return a->mesh.get() < b->mesh.get(); });
  DrawInstanced(casters, false, stats);
  // The offset is global state and would shift the depths of the camera passes too.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Collects instances until the next item differs, then draws the run with one call. It does not
// sort, so the caller's order decides both how many calls are made and what is drawn over what.
// With `uploadMaterial` the mesh program must be in use, since the material uniforms go to the
// current program.
void GlDevice::DrawInstanced(const std::vector<const DrawItem*>& items, bool uploadMaterial, FrameStats& stats) {
  std::vector<Instance> instances;
  // It is handed the item that ended the run; any item of the run would do, as they share mesh,
  // texture and lighting. A run whose mesh gives null is dropped without being counted.
  auto flush = [&](const DrawItem& first) {
    if (instances.empty()) return;
    GpuMesh* gm = MeshFor(first.mesh);
    if (gm) {
      if (uploadMaterial) {
        GpuTexture* gt = TextureFor(first.texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gt ? gt->tex : whiteTex_);
        glUniform1f(mu_.useTex, gt ? 1.f : 0.f);
        glUniform1f(mu_.lit, first.lit ? 1.f : 0.f);
      }
      // Bound here, after MeshFor, because an upload there changes the array buffer binding. The
      // mesh's attributes refer to this buffer by name from offset 0, so each run can replace the
      // whole contents.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                   GL_STREAM_DRAW);
      glBindVertexArray(gm->vao);
      glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
      ++stats.drawCalls;
      // Counts indices times copies: a mesh of 36 indices drawn 10 times adds 360. The shadow pass
      // adds to this and to the draw calls, but not to itemsDrawn, so an item that also casts a
      // shadow is not counted twice.
      stats.vertices += static_cast<int64_t>(gm->indexCount) * static_cast<int64_t>(instances.size());
      if (uploadMaterial) stats.itemsDrawn += static_cast<int>(instances.size());
    }
    instances.clear();
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = *items[i];
    Instance in;
    std::memcpy(in.model, &item.model[0][0], sizeof in.model);
    std::memcpy(in.color, &item.color[0], sizeof in.color);
    instances.push_back(in);
    const bool last = i + 1 == items.size();
    if (last || items[i + 1]->mesh != item.mesh ||
        (uploadMaterial && (items[i + 1]->texture != item.texture || items[i + 1]->lit != item.lit)))
      flush(item);
  }
  glBindVertexArray(0);
}

// Relies on DrawPass having set the depth test to less-or-equal: the cleared depth is itself the
// far value, and a strict test would reject the sky there. It leaves its own program in use.
void GlDevice::DrawSky(const CameraPass& pass, const SunLight& sun, FrameStats& stats) {
  // Drawn after the opaque items, at the far plane: only the pixels nothing covers are shaded.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(skyProgram_);
  // Takes a point on the screen back to world space, the reverse of the matrix that the meshes are
  // drawn with.
  Mat4 inv = glm::inverse(pass.projection * pass.view);
  glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, &inv[0][0]);
  glUniform4fv(su_.zenith, 1, &pass.clearColor[0]);
  glUniform4fv(su_.horizon, 1, &pass.horizonColor[0]);
  Vec3 toSun = -glm::normalize(sun.direction);
  glUniform3fv(su_.toSun, 1, &toSun[0]);
  glUniform4fv(su_.disc, 1, &sun.disc[0]);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
}

// Draws one camera into the framebuffer the caller has bound. The order is clear, opaque items,
// sky, then transparent items, which need the finished background to blend with.
void GlDevice::DrawPass(const CameraPass& pass, const RenderFrame& frame, FrameStats& stats, float viewportScale) {
  const SunLight& sun = frame.sun;
  // At scale 0.5 a viewport of 0, 0, 1280, 720 becomes 0, 0, 640, 360. Fractions are cut off by
  // the casts to whole pixels.
  Vec4 vp = pass.viewportPixels * viewportScale;
  glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
  // The viewport does not limit glClear, but the scissor does: without it a camera drawing into a
  // corner would wipe the whole target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
  glDepthMask(GL_TRUE);
  if (pass.clear) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Depth goes even when the colours stay, so this camera's items land on top of the earlier
    // picture instead of being hidden by depths from another view.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  glUseProgram(meshProgram_);
  Mat4 viewProj = pass.projection * pass.view;
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(mu_.eye, 1, &pass.eye[0]);
  // The direction must not be zero, as its length is divided by.
  Vec3 dir = glm::normalize(sun.direction);
  glUniform3fv(mu_.sunDir, 1, &dir[0]);
  glUniform3fv(mu_.sunColor, 1, &sun.color[0]);
  glUniform3fv(mu_.ambient, 1, &sun.ambient[0]);
  glUniform3fv(mu_.ground, 1, &sun.groundAmbient[0]);
  glUniform4fv(mu_.fogColor, 1, &sun.fogColor[0]);
  // Fog is for the player's view; a map drawn from high above would only be washed out.
  glUniform1f(mu_.fogDensity, pass.target ? 0.f : sun.fogDensity);
  glUniform1i(mu_.tex, 0);
  // Set even when there is no shadow, so that the shadow map's sampler never points at the same
  // unit as the colour texture's; GL refuses to draw when samplers of different types share one.
  glUniform1i(mu_.shadowMap, 1);
  const bool shadowed = frame.shadow.enabled && shadowTex_;
  glUniform1f(mu_.shadowOn, shadowed ? 1.f : 0.f);
  glUniformMatrix4fv(mu_.shadowViewProj, 1, GL_FALSE, &frame.shadow.viewProjection[0][0]);
  if (shadowed) {
    // The size of one shadow texel in texture coordinates: 1/2048 for a map 2048 wide.
    glUniform2f(mu_.shadowTexel, 1.f / static_cast<float>(shadowSize_), 1.f / static_cast<float>(shadowSize_));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
  }
  {
    Vec4 pos[kMaxPointLights];
    Vec3 col[kMaxPointLights];
    Vec4 spot[kMaxPointLights];
    int n = 0;
    // Lights past kMaxPointLights are left out in list order, so the order of the list decides
    // which ones count. Each is packed into vectors: the range rides in the w of the position,
    // kept above zero, and the cone's cosine in the w of the direction.
    for (auto& p : pass.pointLights) {
      if (n == kMaxPointLights) break;
      pos[n] = Vec4(p.position, std::max(p.range, 0.001f));
      col[n] = p.color;
      spot[n] = Vec4(glm::normalize(p.direction), p.cosHalfAngle);
      ++n;
    }
    // Sent even when it is 0: uniforms keep their values between passes, and the previous camera's
    // lights would otherwise still shine.
    glUniform1i(mu_.pointCount, n);
    if (n > 0) {
      glUniform4fv(mu_.pointPos, n, &pos[0][0]);
      glUniform3fv(mu_.pointColor, n, &col[0][0]);
      glUniform4fv(mu_.pointDir, n, &spot[0][0]);
    }
  }
  // TextureFor binds on the active unit, so staying on unit 1 would let an upload push out the
  // shadow map.
  glActiveTexture(GL_TEXTURE0);

  // Opaque items are grouped by mesh, texture and lighting and drawn instanced: a level of many
  // boxes costs a handful of draw calls. Transparent ones are drawn far to near, one by one.
  std::vector<const DrawItem*> opaque, transparent;
  for (auto& item : pass.items) (item.transparent ? transparent : opaque).push_back(&item);
  // Near to far inside a group, so the depth test spares the pixels that would be drawn over.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
    // Compared field by field, so distance only orders items that agree on the first three. A at
    // 9, B at 2 and A at 3 give A 3, A 9 as one run and B as another.
    return std::make_tuple(a->mesh.get(), a->texture.get(), a->lit, a->distance) <
           std::make_tuple(b->mesh.get(), b->texture.get(), b->lit, b->distance);
  });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem* a, const DrawItem* b) { return a->distance > b->distance; });

  glDisable(GL_BLEND);
  DrawInstanced(opaque, true, stats);
  if (pass.sky) {
    DrawSky(pass, sun, stats);
    // DrawInstanced sets uniforms of the mesh program, and DrawSky has left its own in use.
    glUseProgram(meshProgram_);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still tested against the opaque depths but write none, so one does not
  // cut away another that overlaps it.
  glDepthMask(GL_FALSE);
  // Consecutive items of the same kind still share a call; the order stays far to near.
  DrawInstanced(transparent, true, stats);
  // Turned back on because a later depth clear would do nothing with the mask off.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Draws the quads in list order, later ones over earlier ones, in pixels of the full window and
// without a depth test.
void GlDevice::DrawOverlay(const std::vector<OverlayQuad>& quads, int width, int height, FrameStats& stats) {
  stats.overlayQuads = static_cast<int>(quads.size());
  if (quads.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is blended apart from colour so that an opaque window stays opaque. Alpha 0.5 over 1
  // gives 0.5 + 1 x 0.5 = 1; with the colour's factors it would be 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(overlayProgram_);
  glUniform2f(ou_.screen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(ou_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);

  std::vector<OverlayVertex> verts;
  // No real texture is named 0, so the first quad always differs and sets up the texture and
  // scissor.
  GLuint boundTex = 0;
  Vec4 boundClip(0.f);
  auto flush = [&] {
    if (verts.empty()) return;
    // Uploading the next quad's texture binds that texture: bind the batch's own again.
    glBindTexture(GL_TEXTURE_2D, boundTex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(OverlayVertex)), verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    ++stats.drawCalls;
    verts.clear();
  };
  // Quads are batched while texture and clip stay the same, which keeps the painter's order.
  for (auto& q : quads) {
    GpuTexture* gt = TextureFor(q.texture);
    GLuint tex = gt ? gt->tex : whiteTex_;
    if (tex != boundTex || q.clip != boundClip) {
      // The waiting quads must be drawn before the scissor changes, or they would be cut by the
      // next quad's clip. Textures T, T, U, T make three calls, as joining the last T to the first
      // two would draw it under U.
      flush();
      glBindTexture(GL_TEXTURE_2D, tex);
      boundTex = tex;
      boundClip = q.clip;
      // A clip without a positive width and height means no clipping at all, not an empty area.
      if (q.clip.z > 0 && q.clip.w > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(q.clip.x), static_cast<GLint>(q.clip.y), static_cast<GLsizei>(q.clip.z),
                  static_cast<GLsizei>(q.clip.w));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    auto v = [&](float x, float y, float u, float w) {
      verts.push_back({{x, y}, {u, w}, {q.color.r, q.color.g, q.color.b, q.color.a}});
    };
    // Two triangles that share the diagonal from min to max, six vertices a quad, since no index
    // buffer is used.
    v(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
    v(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
    v(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
    v(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
    v(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
    v(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
  }
  flush();
  // Clears and the scaled picture's blit obey the scissor too, so the last quad's clip must not
  // reach the next frame.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// The three names must have been generated by the caller. Called again on the same names it
// replaces their storage, and what was drawn there is lost.
void StoreColorDepthTarget(GLuint fbo, GLuint color, GLuint depth, int width, int height) {
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

// Called for each window pass of a scaled frame. At an unchanged size it only binds, so a second
// camera draws over what the first one left.
void GlDevice::BindScene(int width, int height) {
  if (!sceneFbo_ || width != sceneWidth_ || height != sceneHeight_) {
    if (!sceneFbo_) {
      glGenFramebuffers(1, &sceneFbo_);
      glGenRenderbuffers(1, &sceneColor_);
      glGenRenderbuffers(1, &sceneDepth_);
    }
    StoreColorDepthTarget(sceneFbo_, sceneColor_, sceneDepth_, width, height);
    sceneWidth_ = width;
    sceneHeight_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

// Draws a whole frame and leaves `windowFbo` bound. Passes with a target go to their texture at
// full scale; the others share the window or, when scaled, the smaller picture. The overlay comes
// after the stretch, so its text keeps the window's full sharpness.
void GlDevice::DrawFrame(const RenderFrame& frame, GLuint windowFbo, int width, int height, FrameStats& stats) {
  if (++framesSinceSweep_ >= 120) {
    framesSinceSweep_ = 0;
    Sweep();
  }
  if (frame.shadow.enabled) DrawShadowMap(frame.shadow, stats);
  // Below full scale the window's passes go into a smaller picture, stretched over the window
  // afterwards: a GPU bound by the pixels it shades does that much less work.
  const float scale = std::clamp(frame.renderScale, 0.25f, 1.f);
  const bool scaled = scale < 0.999f;
  // A window of 1280 x 720 at 0.5 gives 640 x 360. The lower bound of 1 keeps a tiny window from
  // asking for an empty picture.
  const int sceneW = std::max(1, static_cast<int>(static_cast<float>(width) * scale)),
            sceneH = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  bool windowDrawn = false;
  for (auto& pass : frame.passes) {
    if (pass.target) {
      GpuTexture* gt = TextureFor(pass.target);
      // A target without a framebuffer is not a render texture, or has no size, and its pass is
      // skipped.
      if (!gt || !gt->fbo) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, gt->fbo);
      DrawPass(pass, frame, stats);
      continue;
    }
    if (scaled)
      BindScene(sceneW, sceneH);
    else
      glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
    // The first camera into the window keeps what lies beneath it, but this frame has drawn
    // nothing there yet, so the window's own colour goes down first. Later cameras that don't
    // clear keep the picture of those before them.
    if (!windowDrawn && !pass.clear) {
      glViewport(0, 0, scaled ? sceneW : width, scaled ? sceneH : height);
      glClearColor(frame.windowClearColor.r, frame.windowClearColor.g, frame.windowClearColor.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    windowDrawn = true;
    DrawPass(pass, frame, stats, scaled ? scale : 1.f);
  }
  if (scaled && windowDrawn) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo);
    // Only colour is copied: the overlay needs no depth, and GL does not allow linear filtering on
    // a depth blit.
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
  // With no camera on the window, the overlay still needs a fresh background.
  if (!windowDrawn) {
    glViewport(0, 0, width, height);
    glClearColor(frame.windowClearColor.r, frame.windowClearColor.g, frame.windowClearColor.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  DrawOverlay(frame.overlay, width, height, stats);
}

double GlDevice::TimeFrame(const RenderFrame& frame, GLuint windowFbo, int width, int height) {
  FrameStats stats;
  // Waits out the work queued before, which would otherwise be counted in this frame. The second
  // glFinish is needed because GL calls return before the GPU has done them. Uploads made on first
  // use are part of the time.
  glFinish();
  auto t0 = std::chrono::steady_clock::now();
  DrawFrame(frame, windowFbo, width, height, stats);
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Reads the framebuffer into `out`, replacing its size and pixels, and leaves `fbo` bound.
void GlDevice::ReadPixels(GLuint fbo, int width, int height, Bitmap& out) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  out.width = width;
  out.height = height;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  out.rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL hands over the bottom row first: with a height of 4, row 0 of the bitmap comes from row 3
  // of `raw`.
  for (int y = 0; y < height; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // a screenshot is opaque
}

}  // namespace hw
