// The child of the commit-kill test: plays test::StartNewPlayer and test::PlayActions on the
// profile file named by its argument. Loaded with the KillAfterCommit shim it dies after a chosen
// commit; without, it plays to the end and exits 0. Exit 2: the run could not be played.
#include <cstdio>
#include <exception>

#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "faults/PlayedActions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/SqliteProfileStore.h"

int main(int argc, char** argv) {
  using namespace hw;
  if (argc != 2) {
    std::fprintf(stderr, "usage: faults_action_player PROFILE\n");
    return 2;
  }
  Debug::SetStderr(false);
  try {
    RegisterAllComponents(TypeRegistry::Global());
    SqliteProfileStore store(argv[1]);
    EngineConfig config;
    config.assetsRoot = HAULWAY_SOURCE_DIR "/assets";
    Engine engine(config);
    UseProfileStore(engine, store);
    EngineSystems systems(engine);
    if (!test::StartNewPlayer(engine, store)) throw std::runtime_error("the grant was not saved");
    test::PlayActions(engine, [](const std::string&) {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "action player: %s\n", e.what());
    return 2;
  }
  return 0;
}
