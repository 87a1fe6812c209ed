#pragma once
// Turns an SDL surface (decoded picture, rendered text) into our tightly packed RGBA bitmap.
// SDL stays inside this folder: only render's own .cpp files include this header.
#include <string>

#include <SDL.h>

#include "platform/render/Bitmap.h"

namespace hw {

// Takes ownership of `surface` and frees it. False (with SDL's error) when the conversion fails.
bool TakeSurfacePixels(SDL_Surface* surface, Bitmap& out, std::string* error = nullptr);

}  // namespace hw
