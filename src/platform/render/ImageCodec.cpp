/*
 * Turns encoded picture bytes into a Bitmap and a Bitmap into a PNG file. Reading a file loads it
 * whole and goes through the same in-memory decode, which hands an SDL surface to
 * TakeSurfacePixels. Writing encodes into a byte vector through a small SDL stream, then puts
 * those bytes on disk. Failures return false and fill the error text when one was passed.
 */
#include "platform/render/ImageCodec.h"

#include "platform/render/SurfacePixels.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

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

// An SDL stream that only appends to a byte vector (what the PNG encoder writes).
SDL_RWops* AppendingStream(std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // A bare pointer: the vector must outlive the stream. WritePng has the stream closed before its
  // vector goes.
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * count);
    // SDL expects the number of items, not bytes: size 4 and count 10 append 40 bytes and return
    // 10.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// Writes the whole file and makes sure it reached the file system: a full disk (or /dev/full)
// shows only when the buffered bytes are flushed and the file closed.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // Cleared so that a failure below can't report an older error.
  errno = 0;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call comes before ok in the test, here and at fclose, so that both run even after a short
  // write.
  ok = std::fflush(f) == 0 && ok;
  // Saved now because fclose can overwrite errno.
  const int flushErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(flushErrno ? flushErrno : errno);
    return false;
  }
  return true;
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, Bitmap& out, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no picture data";
    return false;
  }
  // The stream reads straight from bytes without a copy; the 1 passed to IMG_Load_RW makes it
  // close the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(IMG_Load_RW(rw, 1), out, error);
}

bool DecodeImageFile(const std::string& path, Bitmap& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!DecodeImage(bytes, out, error)) {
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
  // The surface borrows the bitmap's pixels, and SDL_FreeSurface leaves them alone. The pitch is
  // four bytes a pixel: a width of 100 gives 400 a row.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Encoded in memory first: SDL_image reports success even when the file's last bytes never
  // reached the disk.
  std::vector<uint8_t> png;
  SDL_RWops* rw = AppendingStream(png);
  int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
  SDL_FreeSurface(s);
  if (rc != 0 || png.empty()) {
    if (error) *error = std::string("cannot encode ") + path + ": " + IMG_GetError();
    return false;
  }
  return WriteWholeFile(path, png, error);
}

}  // namespace hw
