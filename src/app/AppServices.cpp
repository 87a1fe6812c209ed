#include "app/AppServices.h"

#include <charconv>

#include <fmt/format.h>

#include "app/AutomationDriver.h"
#include "app/DesktopHost.h"
#include "app/ProfileMinimapHeight.h"
#include "frontend/GraphicsSettings.h"
#include "frontend/SoundSettings.h"
#include "level/RunGhost.h"
#include "level/RunRecorder.h"
#include "platform/android/HostInterop.h"
#include "platform/android/HostMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/minimap/Minimap.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/ProfileCheckpointSystem.h"
#include "platform/store/ProfileLocation.h"
#include "platform/store/ProfileStoreError.h"
#include "platform/store/SqliteProfileStore.h"

namespace hw {

AppServices::AppServices(Engine& engine, const Options& options) : engine_(engine) {
  std::filesystem::path file = ProfilePathFor(options.profilePath);
  if (file.empty()) throw ProfileStoreError("no place for the profile: neither XDG_DATA_HOME nor HOME is set; use --profile FILE");
  // The engine owns the store and closes it after its scene is gone: what the last scene's
  // components save as they go at exit is kept.
  ProfileStore& store = UseProfileStore(engine_, std::make_unique<SqliteProfileStore>(file));
  checkpoints_ = std::make_unique<ProfileCheckpointSystem>(engine_, store);
  engine_.AddSystem(checkpoints_.get());
  // The player's sound levels hold from the first sound on, whichever scene comes first.
  SoundSettings::ApplyStored(engine_);
  // The graphics quality, picked by a timed frame on the first start.
  GraphicsSettings::ApplyStored(engine_);
  // On a phone the library's JNI_OnLoad has linked the real host activity before the game starts:
  // it stays, and its entry points reach this engine. Elsewhere the desktop stand-in plays the host.
  if (CurrentHostLink()) {
    SetHostMessageTarget(&engine_);
    hostMessagesTargeted_ = true;
  } else {
    host_ = InstallDesktopHost(engine_, {options.hostLog});
  }
  minimapHeight_ = std::make_unique<ProfileMinimapHeight>(engine_);
  Minimap::SetProfile(engine_, minimapHeight_.get());
  // Last of the systems, so that it sees what every driver and button did in the frame.
  ghost_ = std::make_unique<RunGhost>(engine_, RunsFolderFor(file));
  recorder_ = std::make_unique<RunRecorder>(engine_, RunRecorder::Settings{.version = kVersion, .folder = RunsFolderFor(file), .poseEverySteps = 10});
}

std::filesystem::path AppServices::RunsFolderFor(const std::filesystem::path& profile) {
  return profile.parent_path() / "runs";
}

AppServices::~AppServices() {
  recorder_.reset();
  ghost_.reset();
  Minimap::SetProfile(engine_, nullptr);
  host_.reset();
  if (hostMessagesTargeted_) SetHostMessageTarget(nullptr);
  engine_.RemoveSystem(checkpoints_.get());
}

std::string AppServices::RecordsError() const { return host_ ? host_->hostLogError() : std::string(); }

void AppServices::AddDriverCommands(AutomationDriver& driver) {
  auto parseInt = [](const std::string& s, int32_t& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
  };
  auto parseFloat = [](const std::string& s, float& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
  };
  driver.AddCommand("profile", "profile get-int|get-float KEY | profile set-int|set-float KEY VALUE",
                    [this, parseInt, parseFloat](const AutomationDriver::Args& a) {
                      const std::string usage = "usage: profile get-int|get-float KEY | set-int|set-float KEY VALUE";
                      ProfileStore& store = ProfileStoreOf(engine_);
                      if (a.size() == 2 && a[0] == "get-int") return CommandResult::Ok(std::to_string(store.GetInt(a[1], 0)));
                      if (a.size() == 2 && a[0] == "get-float")
                        return CommandResult::Ok(fmt::format("{}", store.GetFloat(a[1], 0.f)));
                      int32_t i;
                      float f;
                      if (a.size() == 3 && a[0] == "set-int" && parseInt(a[2], i))
                        return store.SetInt(a[1], i) ? CommandResult::Ok() : CommandResult::Error("write failed");
                      if (a.size() == 3 && a[0] == "set-float" && parseFloat(a[2], f))
                        return store.SetFloat(a[1], f) ? CommandResult::Ok() : CommandResult::Error("write failed");
                      return CommandResult::Error(usage);
                    });
}

}  // namespace hw
