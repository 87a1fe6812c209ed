/*
 * Renders or measures UTF-8 text with fonts that are opened once and kept until the program ends.
 * RasterizeText and MeasureText take the lock first and then ask GetFont, which starts SDL_ttf
 * when needed and looks in the cache before opening a file. They hold the lock until they are
 * done, because the cached fonts are shared between calls.
 */
#include "platform/render/TextRasterizer.h"

#include "platform/render/SurfacePixels.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace hw {

namespace {

// Guards the cache and the fonts in it; GetFont does not lock and relies on its caller holding
// this.
std::mutex fontMutex;

struct FontCache {
  // Size and boldness are part of the key because they are settings of the opened font itself.
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
  std::map<std::string, bool> reported;
  // Fonts have to be closed before TTF_Quit, while the library they belong to is still running.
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

TTF_Font* GetFont(const TextStyle& style) {
  std::string path = style.fontPath.empty() ? DefaultFontPath() : style.fontPath;
  int size = style.pixelSize < 1 ? 1 : style.pixelSize;
  auto key = std::make_tuple(path, size, style.bold);
  auto& c = Cache();
  if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
  // A failed start is logged once but not cached, so the next call tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!c.reported["init"]) Debug::LogError(std::string("text: TTF_Init failed: ") + TTF_GetError());
    c.reported["init"] = true;
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f) {
    if (!c.reported[path]) Debug::LogError("text: cannot open font " + path + ": " + TTF_GetError());
    c.reported[path] = true;
  } else if (style.bold) {
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  // A null is stored too: a font that failed to open is not looked for on disk again under this
  // key.
  c.fonts[key] = f;
  return f;
}

}  // namespace

std::string DefaultFontPath() {
  // Chosen on the first call and then fixed; the first candidate is relative to the working
  // directory at that moment.
  static const std::string path = [] {
    for (const char* p : {"assets/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
      if (std::filesystem::exists(p)) return std::string(p);
    return std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }();
  return path;
}

Bitmap RasterizeText(std::string_view utf8, const TextStyle& style) {
  Bitmap out;
  if (utf8.empty()) return out;
  std::lock_guard lock(fontMutex);
  TTF_Font* font = GetFont(style);
  if (!font) return out;
  // SDL_ttf needs a terminating zero, which a string_view does not promise.
  std::string text(utf8);
  // Set on every call, since the cached font still has the alignment of its last use.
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

Vec2 MeasureText(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return Vec2(0.f);
  std::lock_guard lock(fontMutex);
  TTF_Font* font = GetFont(style);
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
