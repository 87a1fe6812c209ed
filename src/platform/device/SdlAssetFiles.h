#pragma once
// The game's files as SDL reads them: from the assets folder on the desktop, from the app
// package's assets on Android (SDL_RWFromFile looks inside the APK for a relative path).
#include <string>

#include "platform/core/AssetFiles.h"

namespace hw {

class SdlAssetFiles final : public AssetFiles {
 public:
  // `root` is the assets folder; on Android "" names the package's own assets.
  explicit SdlAssetFiles(std::string root) : AssetFiles(std::move(root)) {}

 protected:
  std::unique_ptr<Stream> Open(const std::string& full, std::string& error) const override;
  bool OnFileSystem(const std::string& full) const override;
};

}  // namespace hw
