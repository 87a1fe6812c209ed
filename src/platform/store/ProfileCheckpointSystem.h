#pragma once
// Checkpoints a profile store at every scene change, between frames, so the write journal never
// grows long and its folding never lands in the middle of a frame.
#include "platform/core/Engine.h"

namespace hw {

class ProfileStore;

class ProfileCheckpointSystem final : public EngineSystem {
 public:
  // Not owned; it must outlive this system.
  explicit ProfileCheckpointSystem(ProfileStore& store) : store_(store) {}
  void OnSceneChanged(const std::string& newScene) override;

 private:
  ProfileStore& store_;
};

}  // namespace hw
