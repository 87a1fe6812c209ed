/*
 * Shows the level's best run as a moving copy of its truck. A scene change resets the state and,
 * for a level scene, asks for a ghost; the next OnInput builds it once from the best run's file.
 * From then on AfterUpdate passes the route's step count to Follow, which places the root by
 * blending recorded poses. A missing file means no ghost and no message, while an unusable one
 * sets problem_ and logs a warning.
 */
#include "level/RunGhost.h"

#include <algorithm>
#include <system_error>

#include "level/CheckpointController.h"
#include "level/RunFile.h"
#include "level/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

namespace {

bool Skipped(const GameObject& o, const VehicleSelection& selection) {
  if (!o.activeSelf()) return true;  // cameras and lamps that only come on later
  for (const Ref<GameObject>& arrow : selection.vehicle_arrows)
    if (arrow.get() == &o) return true;  // the checkpoint arrow is the player's, not the ghost's
  return false;
}

// A copy of `from`'s look under `to`: the same tree of transforms, and a see-through twin of each
// mesh renderer. Nothing else is copied, so there is nothing to collide with or to find by tag.
void CopyLook(Engine& engine, const GameObject& from, GameObject& to, const VehicleSelection& selection) {
  // An object without a mesh renderer still gets its twin, since its children's local transforms
  // depend on it.
  if (const MeshRenderer* m = from.GetComponent<MeshRenderer>()) {
    auto* copy = to.AddComponent<MeshRenderer>();
    copy->mesh = m->mesh;
    copy->SetMesh(m->meshData());
    copy->texture = m->texture;
    copy->SetTexture(m->textureData());
    // The source's own alpha is scaled, not replaced: 0.8 becomes 0.8 * 0.35 = 0.28.
    copy->color = Vec4(Vec3(m->color), m->color.a * RunGhost::kAlpha);
    copy->lit = m->lit;
    copy->transparent = true;
    copy->castShadows = false;
  }
  for (int i = 0; i < from.transform().childCount(); ++i) {
    const GameObject& child = *from.transform().GetChild(i)->gameObject();
    // Skipping a child drops its whole subtree too.
    if (Skipped(child, selection)) continue;
    GameObject* twin = engine.CreateObject(child.name, &to);
    twin->transform().SetLocalPosition(child.transform().localPosition());
    twin->transform().SetLocalRotation(child.transform().localRotation());
    twin->transform().SetLocalScale(child.transform().localScale());
    CopyLook(engine, child, *twin, selection);
  }
}

}  // namespace

// The engine is given a pointer to this object, so the destructor has to take it back.
RunGhost::RunGhost(Engine& engine, std::filesystem::path folder) : engine_(engine), folder_(std::move(folder)) {
  engine_.AddSystem(this);
}

RunGhost::~RunGhost() { engine_.RemoveSystem(this); }

void RunGhost::OnSceneChanged(const std::string& scene) {
  ghost_ = {};
  // Build goes by an empty problem_, so a message from the last level would stop this one's ghost.
  problem_.clear();
  at_ = 0;
  pending_ = scene == "Scene";
}

void RunGhost::OnInput() {
  if (!pending_) return;
  pending_ = false;
  Build();
}

void RunGhost::Build() {
  if (profile::ReadInt(engine_, keys::kGhostHidden) != 0 || folder_.empty()) return;
  const int level = profile::ReadInt(engine_, keys::kSelectedLevel);
  const std::filesystem::path file = BestRunFile(folder_, level);
  // With an error code exists does not throw; a path that cannot be checked counts as no best run.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // no best run yet
  std::string error;
  if (!ReadRunFile(file, best_, error)) {
    problem_ = error;
  } else if (best_.level != level) {
    problem_ = file.string() + ": field level: " + std::to_string(best_.level) + " is not this level";
  } else if (best_.poses.empty()) {
    problem_ = file.string() + ": field poses: none to follow";
  }
  VehicleSelection* selection = VehicleSelection::instance(engine_);
  GameObject* truck = nullptr;
  if (problem_.empty() && selection && best_.truck < static_cast<int32_t>(selection->vehicles.size()))
    truck = selection->vehicles[static_cast<size_t>(best_.truck)].get();
  // Also reached when the level has no VehicleSelection or the truck's slot is unset.
  if (problem_.empty() && !truck) problem_ = file.string() + ": field truck: no such truck in this level";
  if (!problem_.empty()) {
    Debug::LogWarning("no ghost: " + problem_);
    return;
  }
  GameObject* root = engine_.CreateObject("Ghost");
  // Kept inactive until it is copied and placed, so it does not show up at the origin first.
  // ghost_ must be set before Follow, which moves the object through it.
  root->SetActive(false);
  CopyLook(engine_, *truck, *root, *selection);
  ghost_ = Ref<GameObject>(root);
  Follow(0);
  root->SetActive(true);
}

void RunGhost::AfterUpdate() {
  if (!ghost_) return;
  const CheckpointController* route = CheckpointController::instance(engine_);
  if (route) Follow(route->run_steps());
}

// Where the best run was after `step` steps: between the two poses around it, or at its end.
void RunGhost::Follow(int32_t step) {
  // Needs at least one pose, which Build has checked, and steps in ascending order. at_ is kept
  // between calls, so the walk starts from the last position and can go either way.
  const std::vector<RunPose>& poses = best_.poses;
  while (at_ + 1 < poses.size() && poses[at_ + 1].step <= step) ++at_;
  while (at_ > 0 && poses[at_].step > step) --at_;
  const RunPose& a = poses[at_];
  // Past the last pose b is a, so t is 0 and the ghost rests there.
  const RunPose& b = at_ + 1 < poses.size() ? poses[at_ + 1] : a;
  // Poses on steps 10 and 20 give t = 0.5 for step 15. The clamp holds the first pose for a step
  // before it.
  const float t = b.step > a.step ? std::clamp(static_cast<float>(step - a.step) / static_cast<float>(b.step - a.step), 0.f, 1.f) : 0.f;
  Vec3 pa(a.position[0], a.position[1], a.position[2]), pb(b.position[0], b.position[1], b.position[2]);
  // The recording stores x, y, z, w, while the constructor takes w first.
  Quat qa(a.rotation[3], a.rotation[0], a.rotation[1], a.rotation[2]);
  Quat qb(b.rotation[3], b.rotation[0], b.rotation[1], b.rotation[2]);
  ghost_->transform().SetPositionAndRotation(pa + (pb - pa) * t, glm::normalize(glm::slerp(qa, qb, t)));
}

}  // namespace hw
