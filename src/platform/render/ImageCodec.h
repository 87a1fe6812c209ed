#pragma once
// Decoding pictures and writing PNGs, through SDL_image; no window is needed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"

namespace hw {

bool DecodeImage(const std::vector<uint8_t>& bytes, Bitmap& out, std::string* error = nullptr);
// A picture file anywhere on disk (a screenshot read back); the game's own pictures come through
// Texture::Load and the asset interface.
bool DecodeImageFile(const std::string& path, Bitmap& out, std::string* error = nullptr);
bool WritePng(const std::string& path, const Bitmap& image, std::string* error = nullptr);

}  // namespace hw
