#include "platform/store/ProfileCheckpointSystem.h"

#include "platform/store/ProfileStore.h"

namespace hw {

void ProfileCheckpointSystem::OnSceneChanged(const std::string& /*newScene*/) { store_.Checkpoint(); }

}  // namespace hw
