#include "app/ProfileHome.h"

#include "platform/core/Log.h"
#include "platform/device/AppDataFolder.h"
#include "platform/store/ProfileLocation.h"
#include "platform/store/ProfileMove.h"

namespace hw {

std::filesystem::path ProfileFileForRun(const std::string& option, std::string& error) {
  if (!option.empty()) return option;
  // Read before the data folder is asked for: that may clear an XDG_DATA_HOME the XDG rules ignore.
  const std::filesystem::path old = XdgProfilePath();
  const std::filesystem::path folder = AppDataFolder(error);
  if (folder.empty()) {
    error = "no place for the profile (" + error + "); use --profile FILE";
    return {};
  }
  std::string note;
  std::filesystem::path file = MoveOldProfile(old, folder / "profile.db", note);
  if (!note.empty()) Debug::LogWarning(note);
  return file;
}

}  // namespace hw
