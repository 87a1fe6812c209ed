/*
 * Keeps pixels in memory together with a version count and a list of changed rectangles, from
 * which a backend can tell what to upload. Pictures from files, encoded bytes and bitmaps all end
 * in SetPixels; Load also shares its textures through a cache of weak pointers. Render targets
 * start with a size but no pixels.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/render/ImageCodec.h"

namespace hw {

namespace {
std::atomic<uint64_t> nextTextureId{1};
std::mutex cacheMutex;
std::map<std::string, std::weak_ptr<Texture>> fileCache;

// Entries whose texture is gone.
void DropExpired(std::map<std::string, std::weak_ptr<Texture>>& cache) {
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
}
}  // namespace

Texture::Texture() : id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap pixels) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Texture> t(new Texture());
  t->SetPixels(std::move(pixels));
  return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes, std::string* error) {
  Bitmap b;
  if (!DecodeImage(bytes, b, error)) return nullptr;
  return FromBitmap(std::move(b));
}

std::shared_ptr<Texture> Texture::Load(const AssetFiles& assets, const std::string& file, std::string* error) {
  const std::string path = assets.Describe(file);
  // Held through reading and decoding, so two threads asking for the same file decode it once;
  // other loads wait meanwhile.
  std::lock_guard lock(cacheMutex);
  if (auto it = fileCache.find(path); it != fileCache.end())
    if (auto t = it->second.lock()) return t;
  std::string bytes, why;
  if (!assets.Read(file, bytes, why)) {
    if (error) *error = why;
    return nullptr;
  }
  Bitmap b;
  if (!DecodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), b, error)) {
    if (error) *error = path + ": " + *error;
    return nullptr;
  }
  auto t = FromBitmap(std::move(b));
  t->name_ = path;
  DropExpired(fileCache);
  fileCache[path] = t;
  return t;
}

std::shared_ptr<Texture> Texture::NewRenderTarget(const std::string& name, int width, int height) {
  std::shared_ptr<Texture> t(new Texture());
  t->renderTarget_ = true;
  t->name_ = name;
  t->width_ = width;
  t->height_ = height;
  return t;
}

void Texture::ResizeTarget(int width, int height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  ++version_;
}

void Texture::SetPixels(Bitmap pixels) {
  pixels_ = std::move(pixels);
  width_ = pixels_.width;
  height_ = pixels_.height;
  // The whole picture is new at this version, so the older rectangles no longer matter.
  fullVersion_ = ++version_;
  regions_.clear();
}

void Texture::UpdateRegion(int x, int y, const Bitmap& part) {
  // Cuts at the right and bottom edges: a part 10 wide at x = 250 of a texture 256 wide copies 6
  // columns. A negative x or y drops the whole part.
  int w = std::min(part.width, width_ - x), h = std::min(part.height, height_ - y);
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || pixels_.empty()) return;
  for (int row = 0; row < h; ++row)
    std::memcpy(pixels_.rgba.data() + (static_cast<size_t>(y + row) * width_ + x) * 4,
                part.rgba.data() + static_cast<size_t>(row) * part.width * 4, static_cast<size_t>(w) * 4);
  // Counted up before the rectangle is listed, so the entry carries the version it produced.
  ++version_;
  // A long list costs more than one whole upload.
  if (regions_.size() >= 256) {
    regions_.clear();
    fullVersion_ = version_;
    return;
  }
  regions_.push_back({version_, x, y, w, h});
}

}  // namespace hw
