#pragma once
// The ghost of the level's best run: a see-through copy of the truck that drove it (its meshes
// only: no body, no collider, no tag, nothing the run can meet) that follows the poses the best
// run recorded, step for step with the player's run. It is driven by poses, not physics, so it
// never drifts, and follows a run recorded by another version of the game as well.
//
// Shown when the level has a best run beside the profile and the player has not switched it off
// ("haulway_ghost_hidden").
#include <cstdint>
#include <filesystem>
#include <string>

#include "level/RunRecording.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;

class RunGhost final : public EngineSystem {
 public:
  static constexpr float kAlpha = 0.35f;

  RunGhost(Engine& engine, std::filesystem::path folder);
  ~RunGhost() override;
  RunGhost(const RunGhost&) = delete;
  RunGhost& operator=(const RunGhost&) = delete;

  // The ghost's root object while one is shown; null otherwise.
  GameObject* ghost() const { return ghost_.get(); }
  // Why no ghost is shown in this level (empty when one is, or none was asked for).
  const std::string& problem() const { return problem_; }

  void OnSceneChanged(const std::string& scene) override;
  void OnInput() override;
  void AfterUpdate() override;

 private:
  void Build();
  void Follow(int32_t step);

  Engine& engine_;
  std::filesystem::path folder_;
  bool pending_ = false;
  RunRecording best_;
  size_t at_ = 0;  // the pose at or before the step last shown
  Ref<GameObject> ghost_;
  std::string problem_;
};

}  // namespace hw
