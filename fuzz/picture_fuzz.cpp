// The bytes the cross-promotion server sends for the promo icon, exactly as the icon takes them
// from a finished download: the PNG check, then the decoder. Whatever the server sends, a
// picture comes out within the size limit or a clear error does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "frontend/HouseIconLoader.h"
#include "platform/render/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (hw::Debug::SetStderr(false), true);
  (void)quiet;
  const std::vector<uint8_t> bytes(data, data + size);
  hw::Bitmap picture;
  std::string error;
  const bool ok = hw::HouseIconLoader::DecodeIcon(bytes, picture, error);
  if (ok) {
    const bool sized = picture.width > 0 && picture.height > 0 && picture.width <= hw::HouseIconLoader::kMaxPictureSide &&
                       picture.height <= hw::HouseIconLoader::kMaxPictureSide &&
                       picture.rgba.size() == static_cast<size_t>(picture.width) * picture.height * 4;
    if (!sized || !error.empty()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
