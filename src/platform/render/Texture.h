#pragma once
// A texture as the game sees it: pixels in memory (decoded from a file or made in code) or the
// colour target of a camera. Backends upload it when they first draw it and again after a change;
// the null backend never does, so textures behave the same with and without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetFiles.h"
#include "platform/render/Bitmap.h"

namespace hw {

class Texture {
 public:
  // Pixels rows from the top down.
  static std::shared_ptr<Texture> FromBitmap(Bitmap pixels);
  // PNG, JPEG, BMP, ... bytes; null with `error` filled when they cannot be decoded.
  static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  // A file, cached by path while someone holds it; null with `error` filled when it is unreadable.
  // A picture file of the assets ("textures/ui/play.png"), decoded once and shared while in use.
  static std::shared_ptr<Texture> Load(const AssetFiles& assets, const std::string& file, std::string* error = nullptr);
  // A new colour target for cameras to draw into and images to show. Cameras and images find them
  // by name in their engine's RenderTargets.
  static std::shared_ptr<Texture> NewRenderTarget(const std::string& name, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const Bitmap& pixels() const { return pixels_; }
  bool isRenderTarget() const { return renderTarget_; }
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  // Bumped when the pixels change, so a backend knows to upload again.
  uint64_t version() const { return version_; }
  void SetPixels(Bitmap pixels);
  // A colour target's new size (its pixels are the camera's to draw again).
  void ResizeTarget(int width, int height);
  // Copies `part` in at (x, y) (from the top left); a backend then uploads only that rectangle.
  // Parts that do not fit are cut.
  void UpdateRegion(int x, int y, const Bitmap& part);

  // Changed rectangles (x, y from the top left, width, height) by the version they made, since
  // `fullVersion()`; a backend that has `fullVersion()` or later need only upload these.
  struct Region {
    uint64_t version;
    int x, y, width, height;
  };
  const std::vector<Region>& changedRegions() const { return regions_; }
  uint64_t fullVersion() const { return fullVersion_; }

 private:
  Texture();
  uint64_t id_;
  uint64_t version_ = 1;
  uint64_t fullVersion_ = 1;
  std::vector<Region> regions_;
  int width_ = 0, height_ = 0;
  bool renderTarget_ = false;
  std::string name_;
  Bitmap pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace hw
