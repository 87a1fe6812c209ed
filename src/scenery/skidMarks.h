#pragma once
// Skid marks behind the truck's wheels: on a vehicle with wheel colliders below it, each wheel that
// slips along or across its tyre faster than `slip` lays a dark band on the ground, which fades over
// `fadeSeconds`. All wheels share one mesh of a fixed number of quads (a ring per wheel), drawn by
// an object of its own at the world's origin, so a slide costs no allocation and one draw call.
// Where nothing is ever drawn (a headless run) it takes itself away before its first frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "scenery/RoadSurfaces.h"
#include "scenery/SkidTrail.h"

namespace hw {

class GameObject;
class TypeBuilder;
class WheelCollider;
struct MeshData;

class skidMarks : public Component {
 public:
  static constexpr int kMaxQuadsPerWheel = 1024;  // scene values above fail the load

  // Scene-set.
  float slip = 3.f;          // units/s of tyre slip, along or across, that marks the ground
  int quadsPerWheel = 120;   // the ring's size: about 48 m of band per wheel at the default spacing
  float width = 0.3f;
  float segmentLength = 0.4f;
  float fadeSeconds = 12.f;
  Vec4 color{0.05f, 0.05f, 0.05f, 0.7f};

  // Live quads over every wheel, and how many there can be.
  size_t marks() const;
  size_t capacity() const;
  size_t laid() const;  // quads laid since the start
  // The shared mesh; null until the marks are set up (never, where nothing is drawn).
  const MeshData* mesh() const { return mesh_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder& t);

 private:
  SkidTrail::Look Look() const;
  std::vector<WheelCollider*> wheels_;
  std::vector<SkidTrail> trails_;
  RoadSurfaces roads_;
  std::shared_ptr<MeshData> mesh_;
  Ref<GameObject> drawing_;
  float now_ = 0.f;
  float sinceFade_ = 0.f;
};

}  // namespace hw
