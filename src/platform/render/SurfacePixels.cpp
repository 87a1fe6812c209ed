/*
 * Converts an SDL surface to RGBA32 and copies it into a bitmap without row padding.
 */
#include "platform/render/SurfacePixels.h"

#include <cstdint>
#include <cstring>

namespace hw {

bool TakeSurfacePixels(SDL_Surface* surface, Bitmap& out, std::string* error) {
  // Surfaces come in many formats and with padded rows: convert to tightly packed RGBA.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so the caller must not use it after a failure either.
  SDL_FreeSurface(surface);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL's pitch, in bytes, may exceed width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace hw
