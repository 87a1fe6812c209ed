// The bytes the cross-promotion server sends for the promo icon, exactly as the icon takes them
// from a finished download: the PNG check, then the decoder. Whatever the server sends, a
// picture comes out within the size limit or a clear error does.
//
// The decoder (libpng, under SDL_image) rejects a chunk whose checksum is wrong before looking
// inside it, so nearly every mutated input would stop there. Each input is therefore decoded
// twice: as sent, and with every chunk's checksum made right, which lets mutations reach the
// decoder's parsing of the chunks themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "frontend/HouseIconLoader.h"
#include "platform/render/Bitmap.h"

namespace {

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Rewrites the checksum of every whole chunk after the 8-byte signature; false when none changed.
bool FixChecksums(std::vector<uint8_t>& b) {
  bool changed = false;
  size_t at = 8;
  while (b.size() >= at + 12) {
    const uint32_t length = BigEndian32(&b[at]);
    if (length > b.size() - at - 12) break;
    const uint32_t crc = Crc32(&b[at + 4], size_t{length} + 4);
    uint8_t* out = &b[at + 8 + length];
    const uint8_t want[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
    for (int i = 0; i < 4; ++i) {
      changed = changed || out[i] != want[i];
      out[i] = want[i];
    }
    at += 12 + size_t{length};
  }
  return changed;
}

void Decode(const std::vector<uint8_t>& bytes) {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (hw::Debug::SetStderr(false), true);
  (void)quiet;
  std::vector<uint8_t> bytes(data, data + size);
  Decode(bytes);
  if (FixChecksums(bytes)) Decode(bytes);
  return 0;
}
