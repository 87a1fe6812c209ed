/*
 * Opens the assets folder and hands it out only after the default font in it has passed its check.
 */
#include "app/GameAssets.h"

#include "platform/device/AssetsFolder.h"
#include "platform/device/SdlAssetFiles.h"
#include "platform/render/TextRasterizer.h"

namespace hw {

std::unique_ptr<AssetFiles> OpenGameAssets(const std::string& folderOption, std::string& error) {
  auto assets = std::make_unique<SdlAssetFiles>(folderOption.empty() ? DefaultAssetsFolder() : folderOption);
  if (std::string why = CheckDefaultFont(*assets); !why.empty()) {
    error = "no font for the game's texts (" + why + "); the build copies " + kDefaultFontFile +
            " into its assets folder from the package fonts-dejavu-core: build the game, or point --assets at a built "
            "or installed assets folder";
    // The opened assets are released here, so the caller gets either a usable object or a null
    // with the reason in `error`.
    return nullptr;
  }
  return assets;
}

}  // namespace hw
