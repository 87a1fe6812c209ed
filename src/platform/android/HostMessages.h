#pragma once
// Host entry points arriving from the host's own threads (the Android native method
// HaulwayBridge.sendMessage). They are queued on the engine set here and delivered on the main loop
// between frames (Engine::SendMessage). With no engine set they are dropped.
#include <optional>
#include <string>

namespace hw {

class Engine;

// The app sets the engine after creating it and clears it (null) before destroying it.
void SetHostMessageTarget(Engine* engine);

// Queues the call of `operation` on the first active object named `objectName`: with no argument
// when `arg` is empty, else with that string. Returns false when no engine is set. Any thread.
bool PostHostMessage(std::string objectName, std::string operation, std::optional<std::string> arg);

}  // namespace hw
