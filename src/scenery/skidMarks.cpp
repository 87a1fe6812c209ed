/*
 * Gives each wheel its own SkidTrail and draws them all through one shared mesh. Update hands
 * every wheel's contact to its trail, fades the trails at intervals and, only if vertices changed,
 * works out the bounds again and raises the mesh version. Ages are measured on now_, which adds up
 * this component's own frame times.
 */
#include "scenery/skidMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace hw {

namespace {
// Fading is redrawn a few times a second, not every frame: the mesh goes to the GPU only then.
constexpr float kFadeInterval = 0.25f;
}  // namespace

SkidTrail::Look skidMarks::Look() const {
  // The lift is not set here, so it keeps SkidTrail's default.
  SkidTrail::Look look;
  look.width = width;
  look.segmentLength = segmentLength;
  look.fadeSeconds = fadeSeconds;
  look.color = color;
  return look;
}

size_t skidMarks::marks() const {
  size_t n = 0;
  for (const SkidTrail& t : trails_) n += t.marks();
  return n;
}

size_t skidMarks::laid() const {
  size_t n = 0;
  for (const SkidTrail& t : trails_) n += t.laid();
  return n;
}

size_t skidMarks::capacity() const {
  size_t n = 0;
  for (const SkidTrail& t : trails_) n += t.capacity();
  return n;
}

void skidMarks::Awake() {
  if (!DrawsAnyFrame(engine())) Destroy(this);
}

void skidMarks::Start() {
  wheels_ = gameObject()->GetComponentsInChildren<WheelCollider>(true);
  roads_.Gather(engine());
  // The floor of one also stops a negative setting from becoming a huge unsigned size.
  const size_t quads = static_cast<size_t>(std::max(quadsPerWheel, 1));
  mesh_ = std::make_shared<MeshData>();
  mesh_->name = "skid marks";
  SkidTrail::MakeQuads(*mesh_, quads * wheels_.size());
  // Each trail writes only its own slice: with 120 quads per wheel, the third wheel has quads 240
  // to 359.
  for (size_t i = 0; i < wheels_.size(); ++i) trails_.emplace_back(i * quads, quads);
  GameObject* drawing = engine().CreateObject("SkidMarks");
  auto* r = drawing->AddComponent<MeshRenderer>();
  r->lit = false;
  r->transparent = true;
  r->castShadows = false;
  r->SetMesh(mesh_);
  drawing->SetActive(false);  // nothing to draw until the first mark
  drawing_ = Ref<GameObject>(drawing);
}

void skidMarks::Update() {
  if (!mesh_) return;
  const float dt = time().deltaTime();
  now_ += dt;
  sinceFade_ += dt;
  const SkidTrail::Look look = Look();
  bool changed = false;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelHit hit;
    bool grounded = wheels_[i]->GetGroundHit(hit);
    bool slipping = grounded && (std::fabs(hit.sidewaysSlip) > slip || std::fabs(hit.forwardSlip) > slip);
    // On a road the mark lies on the road as drawn, not on the ground under it.
    Vec3 at = hit.point;
    // The road is looked up only for a slipping wheel, since Follow ignores the point of one that
    // does not slip.
    if (float road = 0.f; slipping && roads_.Top(at, road)) at.y = std::max(at.y, road);
    // Follow has to run for wheels that do not slip too, because that call ends their mark. The |=
    // does not short-circuit, so a change on one wheel never skips the next.
    changed |= trails_[i].Follow(*mesh_, look, slipping, at, hit.normal, hit.forwardDir, now_);
  }
  // Between passes a new quad keeps its full colour. A pass that frees the last quad still counts
  // as a change, so the code below gets to hide the drawing.
  if (sinceFade_ >= kFadeInterval && marks() > 0) {
    sinceFade_ = 0.f;
    for (SkidTrail& t : trails_) t.Fade(*mesh_, look, now_);
    changed = true;
  }
  if (!changed) return;
  // The box starts inside out so that the first live vertex sets both corners. With no live quad
  // it would stay that way, hence the zeros below.
  Vec3 mn(1e30f), mx(-1e30f);
  for (const SkidTrail& t : trails_) t.AddBounds(*mesh_, mn, mx);
  const bool any = marks() > 0;
  mesh_->boundsMin = any ? mn : Vec3(0.f);
  mesh_->boundsMax = any ? mx : Vec3(0.f);
  ++mesh_->version;
  if (GameObject* d = drawing_.get(); d && d->activeSelf() != any) d->SetActive(any);
}

void skidMarks::OnDestroy() {
  if (drawing_) Destroy(drawing_);
}

void skidMarks::Describe(TypeBuilder& t) {
  t.Field("slip", &skidMarks::slip)
      .Field("quadsPerWheel", &skidMarks::quadsPerWheel, AtMost{skidMarks::kMaxQuadsPerWheel})
      .Field("width", &skidMarks::width)
      .Field("segmentLength", &skidMarks::segmentLength)
      .Field("fadeSeconds", &skidMarks::fadeSeconds)
      .Field("color", &skidMarks::color);
}

}  // namespace hw
