#include "platform/device/SdlAssetFiles.h"

#include <SDL.h>

namespace hw {

namespace {

class RwStream final : public AssetFiles::Stream {
 public:
  explicit RwStream(SDL_RWops* rw) : rw_(rw) {}
  ~RwStream() override { SDL_RWclose(rw_); }
  bool ReadSome(char* into, size_t size, size_t& got, std::string& error) override {
    SDL_ClearError();
    got = SDL_RWread(rw_, into, 1, size);
    // SDL_RWread gives 0 both at the end and on an error; only an error leaves a message.
    if (got == 0 && *SDL_GetError()) {
      error = std::string("read error: ") + SDL_GetError();
      return false;
    }
    return true;
  }

 private:
  SDL_RWops* rw_;
};

}  // namespace

std::unique_ptr<AssetFiles::Stream> SdlAssetFiles::Open(const std::string& full, std::string& error) const {
  SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<RwStream>(rw);
}

bool SdlAssetFiles::OnFileSystem(const std::string& full) const {
#ifdef __ANDROID__
  // A relative path names a file inside the APK, always a plain file; an absolute one is on disk.
  return !full.empty() && full.front() == '/';
#else
  (void)full;
  return true;
#endif
}

}  // namespace hw
