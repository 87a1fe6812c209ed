#include "platform/render/ImageCodec.h"

#include "platform/core/AssetFiles.h"
#include "platform/render/SurfacePixels.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace hw {

namespace {

bool FromSurface(SDL_Surface* surface, Bitmap& out, std::string* error) {
  if (!surface) {
    if (error) *error = IMG_GetError();
    return false;
  }
  return TakeSurfacePixels(surface, out, error);
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, Bitmap& out, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no picture data";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(IMG_Load_RW(rw, 1), out, error);
}

bool DecodeImageFile(const std::string& path, Bitmap& out, std::string* error) {
  std::string data, why;
  if (!ReadLooseFile(path, data, why)) {
    if (error) *error = why;
    return false;
  }
  if (!DecodeImage(std::vector<uint8_t>(data.begin(), data.end()), out, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const Bitmap& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace hw
