#include "frontend/HouseIconLoader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "frontend/IconServer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/PictureDownload.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "shared/AndroidCaller.h"

namespace hw {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Walks the chunks without decoding: the signature, IHDR first with a bounded size, and every
// chunk whole up to IEND. The decoder only ever sees a complete picture of a size we accept.
bool CheckPng(const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() < 8 || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), b.begin())) {
    error = "the icon is not a PNG picture";
    return false;
  }
  size_t at = 8;
  bool first = true;
  while (true) {
    if (b.size() - at < 12) {
      error = "the PNG picture is truncated";
      return false;
    }
    const uint32_t length = BigEndian32(&b[at]);
    const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
    if (length > b.size() - at - 12) {
      error = "the PNG picture is truncated";
      return false;
    }
    if (first) {
      if (type != "IHDR" || length != 13) {
        error = "the PNG picture has no header";
        return false;
      }
      const uint32_t w = BigEndian32(&b[at + 8]), h = BigEndian32(&b[at + 12]);
      if (w == 0 || h == 0 || w > HouseIconLoader::kMaxPictureSide || h > HouseIconLoader::kMaxPictureSide) {
        error = "the PNG picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                std::to_string(HouseIconLoader::kMaxPictureSide) + " on a side is accepted";
        return false;
      }
      first = false;
    }
    at += 12 + size_t{length};
    if (type == "IEND") return true;
  }
}

}  // namespace

HouseIconLoader::HouseIconLoader() = default;
HouseIconLoader::~HouseIconLoader() = default;

void HouseIconLoader::SetServerBaseAddress(Engine& engine, std::string base) {
  engine.services().Get<IconServer>().baseAddress = std::move(base);
}
const std::string& HouseIconLoader::serverBaseAddress(Engine& engine) {
  return engine.services().Get<IconServer>().baseAddress;
}

std::string HouseIconLoader::IconAddress(std::string_view base, std::string_view iconName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url(base);
  url += "house_icon/";
  for (unsigned char c : iconName) {
    if (Unreserved(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  url += ".png";
  return url;
}

bool HouseIconLoader::DecodeIcon(const std::vector<uint8_t>& bytes, Bitmap& out, std::string& error) {
  if (!CheckPng(bytes, error)) return false;
  std::string decodeError;
  if (!DecodeImage(bytes, out, &decodeError)) {
    error = "the PNG picture cannot be decoded: " + decodeError;
    return false;
  }
  return true;
}

void HouseIconLoader::Start() {
  if (icon_box) icon_box->SetActive(false);
  if (icon) icon->SetActive(false);
  if (serverBaseAddress(engine()).empty()) {
    // Not a failure but the normal desktop start: the line is for the developer, not the player.
    Debug::LogDebug("WWW Error: no cross-promotion server is set");
    return;
  }
  DownloadLimits limits;
  limits.maxBytes = kMaxBodyBytes;
  // The picture is checked and decoded on the download's thread: a large icon takes tens of
  // milliseconds to decode, too long for a frame. The bitmap is shared with that thread, which
  // may still hold it after this component has gone.
  auto picture = std::make_shared<Bitmap>();
  picture_ = picture;
  download_ = PictureDownload::Start(IconAddress(serverBaseAddress(engine()), name), limits,
                                     [picture](const std::vector<uint8_t>& body) {
                                       std::string error;
                                       DecodeIcon(body, *picture, error);
                                       return error;
                                     });
  StartCoroutine(WaitForPicture());
}

Routine HouseIconLoader::WaitForPicture() {
  while (download_ && download_->pending()) co_await NextFrame();
  if (!download_) co_return;
  if (download_->failed())
    Fail(download_->error());
  else
    Show(std::move(*picture_));
  download_.reset();
  picture_.reset();
}

void HouseIconLoader::Fail(const std::string& error) { Debug::Log("WWW Error: " + error); }

void HouseIconLoader::Show(Bitmap picture) {
  const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
  // The whole picture, standing on the middle of its bottom edge, one pixel per unit.
  Sprite sprite = Sprite::Create(Texture::FromBitmap(std::move(picture)), Vec4(0.f, 0.f, w, h), Vec2(0.5f, 0.f), 1.f);
  if (icon)
    if (auto* image = icon->GetComponent<Image>()) image->SetSprite(std::move(sprite));
  if (icon) icon->SetActive(true);
  if (icon_box) icon_box->SetActive(true);
}

void HouseIconLoader::OnDestroy() {
  // Cancels a transfer still running, without waiting for it.
  download_.reset();
  picture_.reset();
}

void HouseIconLoader::Click() { AndroidCaller::NativeCall::Call("iconclick"); }

void HouseIconLoader::Describe(TypeBuilder& t) {
  t.Field("icon_box", &HouseIconLoader::icon_box)
      .Field("icon", &HouseIconLoader::icon)
      .Field("name", &HouseIconLoader::name)
      .Op("Click", &HouseIconLoader::Click);
}

}  // namespace hw
