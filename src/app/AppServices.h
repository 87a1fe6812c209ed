#pragma once
// What the game needs around the engine, set up once by main(): the player's profile on disk, the
// desktop stand-in for the host activity, and the engine systems that go with them.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"

namespace hw {

class AutomationDriver;
class DesktopHost;
class Engine;
class ProfileCheckpointSystem;
class ProfileMinimapHeight;
class RunGhost;
class RunRecorder;

class AppServices {
 public:
  // Throws ProfileStoreError when the profile cannot be used at all (an unwritable folder).
  AppServices(Engine& engine, const Options& options);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The automation driver's commands for profile keys.
  void AddDriverCommands(AutomationDriver& driver);
  // The folder beside the profile where level runs are kept.
  static std::filesystem::path RunsFolderFor(const std::filesystem::path& profile);
  // What went wrong with the run's own records (the host log); empty when nothing did.
  std::string RecordsError() const;

 private:
  Engine& engine_;
  std::unique_ptr<ProfileCheckpointSystem> checkpoints_;
  std::unique_ptr<DesktopHost> host_;
  bool hostMessagesTargeted_ = false;
  std::unique_ptr<ProfileMinimapHeight> minimapHeight_;
  std::unique_ptr<RunRecorder> recorder_;
  std::unique_ptr<RunGhost> ghost_;
};

}  // namespace hw
