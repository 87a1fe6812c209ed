#pragma once
// The cross-promotion icon: when it starts it downloads its picture from the cross-promotion
// server, base address + "house_icon/" + name + ".png", and shows the icon and its box only once
// the download has succeeded. Any failure writes "WWW Error: " and the error text, and nothing
// shows. Pressing the icon sends the host operation "iconclick".
//
// The server is not trusted: the body is capped, the picture must be a whole PNG of a bounded
// size, the transfer and the decoding run in the background (looked at once per frame), and
// the download is cancelled, without waiting, when the component goes with its scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Engine;

class GameObject;
class PictureDownload;
class Routine;
class TypeBuilder;
struct Bitmap;

class HouseIconLoader : public Component {
 public:
  static constexpr size_t kMaxBodyBytes = 8u << 20;
  static constexpr int kMaxPictureSide = 2048;  // pixels, either side

  // Scene-set.
  Ref<GameObject> icon_box;
  Ref<GameObject> icon;  // carries the Image that receives the picture
  std::string name;      // the icon's file name on the server, without ".png"

  HouseIconLoader();
  ~HouseIconLoader() override;

  // The server's base address for `engine`'s icons, an http(s) address ending with "/", kept in
  // its service table. Set by the app at start; empty (the default) means there is no server, and
  // every download fails at once.
  static void SetServerBaseAddress(Engine& engine, std::string base);
  static const std::string& serverBaseAddress(Engine& engine);
  // base + "house_icon/" + name (percent-encoded as one path segment) + ".png".
  static std::string IconAddress(std::string_view base, std::string_view name);

  void Start() override;
  void OnDestroy() override;
  void Click();

  // Checks that `bytes` are one whole PNG within the size limit and decodes it; false with
  // `error` set otherwise.
  static bool DecodeIcon(const std::vector<uint8_t>& bytes, Bitmap& out, std::string& error);

  static void Describe(TypeBuilder& t);

 private:
  Routine WaitForPicture();
  void Fail(const std::string& error);
  void Show(Bitmap picture);

  std::unique_ptr<PictureDownload> download_;
  std::shared_ptr<Bitmap> picture_;  // filled on the download's thread, read once it is done
};

}  // namespace hw
