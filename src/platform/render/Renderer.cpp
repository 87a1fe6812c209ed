#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/RenderWorld.h"

namespace hw {

namespace {

// The six planes of a view volume, from a view-projection matrix (normals point inwards).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    // GLM stores columns, so the transpose makes t[i] a row. A point is inside when -w <= x, y, z
    // <= w in clip space, and each sum or difference below is one of those six tests.
    Mat4 t = glm::transpose(vp);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  // Tests the box corner farthest along each inward normal: if even that one lies behind a plane,
  // the whole box does. Only the sign matters, so the planes need no normalising. A box near a
  // frustum edge can pass though it is not visible, which costs a draw but loses nothing.
  bool Outside(const Vec3& mn, const Vec3& mx) const {
    for (const Vec4& p : planes) {
      Vec3 corner(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
      if (glm::dot(Vec3(p), corner) + p.w < 0) return true;
    }
    return false;
  }
};

// A number in [0, 1) that stays with a piece of scenery where it stands: a thinner quality keeps
// the pieces whose number is below its share, the same ones every frame.
float SceneryDraw(Vec3 p) {
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::floor(p.x * 4.f))) * 73856093u ^
               static_cast<uint32_t>(static_cast<int32_t>(std::floor(p.z * 4.f))) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / 16777216.f;
}

// Beneath this brightness (the sun's strongest channel) the lamps that only count in the dark light up.
constexpr float kDarkSun = 0.45f;
// Half the side of the square the sun's shadows cover, in world units, and how far up the sun's
// rays a caster may stand.
constexpr float kShadowRadius = 40.f;
constexpr float kShadowReach = 150.f;

// The sun's view of the ground before the camera: a square of kShadowRadius round a point ahead
// of the eye, moved only in whole texels so that shadow edges do not crawl as the camera moves.
Mat4 ShadowViewProjection(Vec3 sunDirection, Vec3 eye, Vec3 forward, int size) {
  Vec3 d = glm::normalize(sunDirection);
  Vec3 flat = Vec3(forward.x, 0.f, forward.z);
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0.f, 0.f, 1.f);
  Vec3 centre = eye + flat * (kShadowRadius * 0.75f);
  Vec3 up = std::abs(d.y) > 0.99f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
  Mat4 view = glm::lookAtLH(centre - d * kShadowReach, centre, up);
  Mat4 proj = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.f, kShadowReach * 2.f);
  Vec4 origin = proj * view * Vec4(0.f, 0.f, 0.f, 1.f);
  Vec2 texels = Vec2(origin) * (static_cast<float>(size) * 0.5f);
  Vec2 snap = (glm::round(texels) - texels) / (static_cast<float>(size) * 0.5f);
  proj[3][0] += snap.x;
  proj[3][1] += snap.y;
  return proj * view;
}

}  // namespace

bool DrawsAnyFrame(Engine& engine) {
  Renderer* r = engine.services().Find<Renderer>();
  return r && r->backend().drawsAnyFrame();
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
  engine_.services().Get<RenderWorld>().screenSize = backend_->screenSize();
  engine_.services().Get<RenderWorld>().dotsPerInch = backend_->dotsPerInch();
  engine_.services().Provide(this);
  engine_.AddSystem(this);
}

Renderer::~Renderer() {
  engine_.RemoveSystem(this);
  engine_.services().Withdraw(this);
}

void Renderer::AddOverlay(OverlayDrawer* d) {
  if (std::find(overlays_.begin(), overlays_.end(), d) == overlays_.end()) overlays_.push_back(d);
}
void Renderer::RemoveOverlay(OverlayDrawer* d) { std::erase(overlays_, d); }

// One request is held at a time: a second before the next Render replaces the first. An empty path
// counts as no request.
void Renderer::RequestScreenshot(std::string path) {
  screenshotPath_ = std::move(path);
  screenshotError_.clear();
}

RenderFrame Renderer::BuildFrame() {
  RenderWorld& world = engine_.services().Get<RenderWorld>();
  world.screenSize = backend_->screenSize();
  RenderFrame frame;
  frame.renderScale = std::clamp(quality_.renderScale, 0.25f, 1.f);
  stats_ = {};

  std::vector<Light*> points;
  Light* sunLight = nullptr;
  for (Light* l : world.lights) {
    if (l->type != LightType::Directional)
      points.push_back(l);
    else if (!sunLight)
      sunLight = l;
  }
  if (sunLight) {
    Light* l = sunLight;
    frame.sun.direction = l->direction();
    frame.sun.color = Vec3(l->color) * l->intensity;
    frame.sun.ambient = Vec3(l->ambientColor);
    frame.sun.groundAmbient = l->groundColor.a > 0.f ? Vec3(l->groundColor) : Vec3(l->ambientColor);
    frame.sun.fogColor = l->fogColor;
    frame.sun.fogDensity = l->fogDensity;
    // A shorter view ends in fog, not at a visible edge.
    if (quality_.viewDistance < 1.f && l->fogDensity > 0.f)
      frame.sun.fogDensity = std::max(l->fogDensity, l->fogDensity / std::max(quality_.viewDistance, 0.1f) * 0.8f);
    frame.sun.givesSky = l->skyColor.a > 0.f;
    frame.sun.skyColor = Vec3(l->skyColor);
    frame.sun.horizonColor = l->horizonColor.a > 0.f ? Vec3(l->horizonColor) : Vec3(l->skyColor);
    if (l->discColor.a > 0.f)
      frame.sun.disc = Vec4(Vec3(l->discColor), std::cos(glm::radians(std::clamp(l->discSize, 0.05f, 20.f))));
  }
  // Lamps that only count in the dark (headlights) stay off under a bright sun.
  const bool dark = !sunLight || std::max({frame.sun.color.r, frame.sun.color.g, frame.sun.color.b}) < kDarkSun;
  std::erase_if(points, [&](Light* l) { return l->onlyInTheDark && !dark; });

  // Every drawable once, in world space; each camera then culls its own copy of the list.
  std::vector<DrawItem> all;
  std::vector<std::pair<Vec3, Vec3>> bounds;
  std::vector<int> layers;
  std::vector<const MeshRenderer*> sources;  // null for particles
  all.reserve(world.renderers.size());
  const float viewDistance = std::clamp(quality_.viewDistance, 0.05f, 1.f);
  for (MeshRenderer* r : world.renderers) {
    if (!r->meshData()) continue;
    if (r->cullDistance > 0.f && quality_.sceneryShare < 1.f && SceneryDraw(r->transform().position()) >= quality_.sceneryShare)
      continue;
    DrawItem item;
    item.mesh = r->meshData();
    item.model = r->transform().localToWorldMatrix();
    item.color = r->color;
    item.texture = r->textureData();
    item.lit = r->lit;
    item.transparent = r->transparent || r->color.a < 0.999f;
    item.castsShadow = r->castShadows && r->lit && !item.transparent;
    Vec3 mn, mx;
    r->WorldBounds(mn, mx);
    all.push_back(std::move(item));
    bounds.emplace_back(mn, mx);
    layers.push_back(r->gameObject()->layer());
    sources.push_back(r);
  }
  static const MeshPtr particleMesh = MakeBox();
  for (ParticleSystem* ps : world.particles) {
    for (auto& p : ps->particles()) {
      DrawItem item;
      item.mesh = particleMesh;
      const float size = ps->SizeAt(p.age);
      item.model = glm::scale(glm::translate(Mat4(1.f), p.position), Vec3(size));
      item.color = ps->color;
      item.color.a *= 1.f - math::Clamp01(p.age / std::max(ps->lifetime, 1e-3f));
      item.lit = false;
      item.transparent = true;
      all.push_back(std::move(item));
      bounds.emplace_back(p.position - size, p.position + size);
      layers.push_back(ps->gameObject()->layer());
      sources.push_back(nullptr);
    }
  }

  std::vector<Camera*> cams = world.cameras;
  // Render-texture cameras first (the window's cameras may show their pictures), then by depth.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    bool ta = !a->targetTexture.empty(), tb = !b->targetTexture.empty();
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  bool windowCleared = false;
  for (Camera* cam : cams) {
    CameraPass pass;
    pass.view = cam->ViewMatrix();
    // Only the player's view is shortened; a map drawn from above keeps its own reach.
    pass.projection = cam->targetTexture.empty() ? cam->ProjectionMatrix(cam->farClipPlane * viewDistance)
                                                 : cam->ProjectionMatrix();
    pass.eye = cam->transform().position();
    pass.clear = cam->clear;
    pass.clearColor = cam->clearColor;
    pass.sky = cam->sky && cam->clear;
    pass.horizonColor = cam->horizonColor;
    pass.target = cam->target();
    Vec2 px = cam->targetPixels();
    pass.viewportPixels = Vec4(px.x * cam->viewport.x, px.y * cam->viewport.y, px.x * cam->viewport.z,
                               px.y * cam->viewport.w);
    if (!pass.target && cam->clear) windowCleared = true;
    std::vector<Light*> near = points;
    std::sort(near.begin(), near.end(), [&](Light* a, Light* b) {
      return glm::length(a->transform().position() - pass.eye) < glm::length(b->transform().position() - pass.eye);
    });
    for (size_t i = 0; i < near.size() && i < static_cast<size_t>(kMaxPointLights); ++i) {
      const Light& l = *near[i];
      PointLight p{l.transform().position(), Vec3(l.color) * l.intensity, l.range};
      if (l.type == LightType::Spot) {
        p.direction = l.direction();
        p.cosHalfAngle = std::cos(glm::radians(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f));
      }
      pass.pointLights.push_back(p);
    }
    if (frame.sun.givesSky) {
      pass.clearColor = Vec4(frame.sun.skyColor, 1.f);
      pass.horizonColor = Vec4(frame.sun.horizonColor, 1.f);
    }
    Frustum frustum(pass.projection * pass.view);
    Vec3 fwd = cam->transform().forward();
    for (size_t i = 0; i < all.size(); ++i) {
      if (!(cam->cullingMask & (1 << layers[i]))) continue;
      const MeshRenderer* source = sources[i];
      // How far the nearest point of the box lies from the eye: scenery past its distance is not drawn.
      const float nearest = glm::length(glm::clamp(pass.eye, bounds[i].first, bounds[i].second) - pass.eye);
      if ((source && source->cullDistance > 0.f && nearest > source->cullDistance * viewDistance) ||
          frustum.Outside(bounds[i].first, bounds[i].second)) {
        ++stats_.itemsCulled;
        continue;
      }
      DrawItem item = all[i];
      item.distance = glm::dot((bounds[i].first + bounds[i].second) * 0.5f - pass.eye, fwd);
      // A shorter view takes the coarse meshes nearer too.
      if (source && source->farMesh() && nearest > source->farDistance() * viewDistance) item.mesh = source->farMesh();
      pass.items.push_back(std::move(item));
    }
    frame.passes.push_back(std::move(pass));
  }
  if (!windowCleared && !frame.passes.empty()) frame.windowClearColor = Vec4(0.f, 0.f, 0.f, 1.f);

  if (sunLight && sunLight->shadows && quality_.shadows) {
    if (Camera* main = Camera::Main(engine_)) {
      frame.shadow.enabled = true;
      frame.shadow.viewProjection = ShadowViewProjection(frame.sun.direction, main->transform().position(),
                                                         main->transform().forward(), frame.shadow.size);
      Frustum shadowFrustum(frame.shadow.viewProjection);
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i].castsShadow && !shadowFrustum.Outside(bounds[i].first, bounds[i].second))
          frame.shadow.casters.push_back(all[i]);
    }
  }

  std::vector<OverlayDrawer*> drawers = overlays_;
  std::stable_sort(drawers.begin(), drawers.end(),
                   [](OverlayDrawer* a, OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (OverlayDrawer* d : drawers) d->DrawOverlay(frame.overlay, world.screenSize, backend_->drawsPixels());
  return frame;
}

double Renderer::MeasureProbeFrameMs() {
  if (!backend_->drawsPixels()) return -1.0;
  // A screen of lit, shadowed boxes three layers deep, each nearer than the last so that every
  // layer is shaded, under a sky: about what a busy level view asks of the GPU.
  static const MeshPtr box = MakeBox();
  Vec2 size = backend_->screenSize();
  auto target = engine_.services().Get<RenderTargets>().Get("probe frame", static_cast<int>(size.x),
                                                            static_cast<int>(size.y));
  RenderFrame frame;
  frame.sun.direction = glm::normalize(Vec3(0.3f, -1.f, 0.5f));
  frame.sun.fogDensity = 0.002f;
  CameraPass pass;
  pass.view = glm::lookAtLH(Vec3(0.f, 2.f, -10.f), Vec3(0.f, 0.f, 0.f), Vec3(0.f, 1.f, 0.f));
  pass.projection = glm::perspectiveLH_NO(glm::radians(60.f), size.x / std::max(size.y, 1.f), 0.3f, 1000.f);
  pass.eye = Vec3(0.f, 2.f, -10.f);
  pass.sky = true;
  pass.viewportPixels = Vec4(0.f, 0.f, size.x, size.y);
  pass.target = target;
  for (int layer = 0; layer < 3; ++layer)
    for (int i = 0; i < 40; ++i) {
      DrawItem item;
      item.mesh = box;
      item.model = glm::scale(glm::translate(Mat4(1.f), Vec3(static_cast<float>(i % 8) * 6.f - 21.f, static_cast<float>(i / 8) * 3.f - 6.f,
                                                               12.f - static_cast<float>(layer) * 3.f)),
                              Vec3(6.f, 3.f, 1.f));
      item.castsShadow = true;
      pass.items.push_back(item);
    }
  frame.shadow.enabled = true;
  frame.shadow.viewProjection = ShadowViewProjection(frame.sun.direction, pass.eye, Vec3(0.f, 0.f, 1.f), frame.shadow.size);
  frame.shadow.casters = pass.items;
  frame.passes.push_back(std::move(pass));
  backend_->MeasureDrawMs(frame);  // the first draw builds the programs' and buffers' state
  return backend_->MeasureDrawMs(frame);
}

void Renderer::DrawFrame(Bitmap* capture) {
  RenderFrame frame = BuildFrame();
  // The backend receives stats_ to write into, so the culled count from BuildFrame is saved and
  // put back afterwards.
  int culled = stats_.itemsCulled;
  backend_->Draw(frame, stats_, capture);
  stats_.itemsCulled = culled;
  statsPending_ = false;
}

const FrameStats& Renderer::lastFrameStats() {
  if (statsPending_) DrawFrame(nullptr);
  return stats_;
}

void Renderer::OnAppEvent(AppEvent event) {
  if (AppShouldTrimMemory(event)) TrimMeshCache();
}

void Renderer::Render() {
  bool wantCapture = !screenshotPath_.empty();
  if (!backend_->drawsPixels() && !wantCapture) {
    // Nothing would be drawn: no draw list is built. Whoever asks for the frame's statistics
    // gets them worked out then, from the scene as it stands.
    engine_.services().Get<RenderWorld>().screenSize = backend_->screenSize();
    statsPending_ = true;
    return;
  }
  DrawFrame(wantCapture ? &capture_ : nullptr);
  if (wantCapture) {
    // The request is cleared before the outcome is known, so a failed write is not retried every
    // frame. The explicit clear is needed because a moved-from string has no guaranteed content.
    std::string path = std::move(screenshotPath_);
    screenshotPath_.clear();
    if (capture_.empty()) {
      screenshotError_ = "the " + backend_->description() + " backend draws no pixels";
    } else if (!WritePng(path, capture_, &screenshotError_)) {
      Debug::LogError("screenshot: " + screenshotError_);
    }
  }
}

}  // namespace hw
