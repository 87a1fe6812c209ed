#include "platform/render/TextRasterizer.h"

#include "platform/render/SurfacePixels.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace hw {

namespace {

std::mutex fontMutex;

struct FontCache {
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
  // SDL_ttf reads glyphs from the file's bytes for as long as a font is open: they stay here.
  std::map<std::string, std::string> files;
  std::map<std::string, bool> reported;
  ~FontCache() {
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

// The font at `file` of `assets` at `size` pixels; null with `error` set. Called under fontMutex.
TTF_Font* OpenFont(const AssetFiles& assets, const std::string& file, int size, bool bold, std::string& error) {
  const std::string label = assets.Describe(file);
  auto key = std::make_tuple(label, size, bold);
  auto& c = Cache();
  if (auto it = c.fonts.find(key); it != c.fonts.end()) {
    if (!it->second) error = "cannot open font " + label;
    return it->second;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("TTF_Init failed: ") + TTF_GetError();
    return nullptr;
  }
  auto bytes = c.files.find(label);
  if (bytes == c.files.end()) {
    std::string data;
    if (!assets.Read(file, data, error)) {
      c.fonts[key] = nullptr;
      return nullptr;
    }
    bytes = c.files.emplace(label, std::move(data)).first;
  }
  const std::string& data = bytes->second;
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, size);
  if (!f) {
    error = "cannot open font " + label + ": " + TTF_GetError();
  } else if (bold) {
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  c.fonts[key] = f;
  return f;
}

TTF_Font* GetFont(const TextStyle& style, const AssetFiles& assets) {
  const std::string file = style.fontFile.empty() ? kDefaultFontFile : style.fontFile;
  std::string error;
  TTF_Font* f = OpenFont(assets, file, style.pixelSize < 1 ? 1 : style.pixelSize, style.bold, error);
  if (!f) {
    auto& reported = Cache().reported[assets.Describe(file)];
    if (!reported) Debug::LogError("text: " + error);
    reported = true;
  }
  return f;
}

}  // namespace

std::string CheckDefaultFont(const AssetFiles& fonts) {
  std::lock_guard lock(fontMutex);
  std::string error;
  return OpenFont(fonts, kDefaultFontFile, 24, false, error) ? std::string() : error;
}

Bitmap RasterizeText(std::string_view utf8, const TextStyle& style, const AssetFiles& fonts) {
  Bitmap out;
  if (utf8.empty()) return out;
  std::lock_guard lock(fontMutex);
  TTF_Font* font = GetFont(style, fonts);
  if (!font) return out;
  std::string text(utf8);
  TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  // Wrapped rendering also honours line breaks in the text.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                  static_cast<Uint32>(style.wrapWidth > 0 ? style.wrapWidth : 0));
  if (!s) return out;
  TakeSurfacePixels(s, out);
  return out;
}

Vec2 MeasureText(std::string_view utf8, const TextStyle& style, const AssetFiles& fonts) {
  if (utf8.empty()) return Vec2(0.f);
  std::lock_guard lock(fontMutex);
  TTF_Font* font = GetFont(style, fonts);
  if (!font) return Vec2(0.f);
  std::string text(utf8);
  if (style.wrapWidth > 0 || text.find('\n') != std::string::npos) {
    // Lines are broken by the renderer itself: its picture is the true size.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(style.wrapWidth, 0)));
    if (!s) return Vec2(0.f);
    Vec2 size(static_cast<float>(s->w), static_cast<float>(s->h));
    SDL_FreeSurface(s);
    return size;
  }
  int w = 0, h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace hw
