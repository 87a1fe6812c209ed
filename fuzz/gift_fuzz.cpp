// The offer data string the host hands to Gift.SetData, through the same path the host takes
// (an operation called by name), followed by everything a player can then do with the dialog:
// open it, press both offers, get a video reward and close it with the back key.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ImageCodec.h"
#include "platform/store/ScopedProfileStore.h"
#include "platform/store/MemoryProfileStore.h"

namespace {

constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Coins", "components": [{"type": "CoinsController"}]},
  {"name": "Menu", "components": [{"type": "MenuNavigation"}]},
  {"name": "GiftRoot", "components": [{"type": "Gift", "CoinsController": "Coins", "MenuNavigation": "Menu",
     "gift_dialog": "GiftRoot/Dialog", "awarded_panel": "GiftRoot/Dialog/Awarded",
     "icon_video": "icons/video.png", "icon_download": "icons/download.png", "icon_follow": "icons/follow.png",
     "icon_heart": "icons/heart.png",
     "item1_icon": "GiftRoot/Dialog/Icon1", "item1_title": "GiftRoot/Dialog/Title1",
     "item1_description": "GiftRoot/Dialog/Description1", "item1_button": "GiftRoot/Dialog/Button1",
     "item2_icon": "GiftRoot/Dialog/Icon2", "item2_title": "GiftRoot/Dialog/Title2",
     "item2_description": "GiftRoot/Dialog/Description2", "item2_button": "GiftRoot/Dialog/Button2"}],
   "children": [{"name": "Dialog", "active": false, "components": [{"type": "Canvas"}], "children": [
     {"name": "Awarded", "active": false},
     {"name": "Icon1", "components": [{"type": "Image"}]}, {"name": "Icon2", "components": [{"type": "Image"}]},
     {"name": "Title1", "components": [{"type": "Text"}]},
     {"name": "Description1", "components": [{"type": "Text"}]},
     {"name": "Button1", "components": [{"type": "Text"}]},
     {"name": "Title2", "components": [{"type": "Text"}]},
     {"name": "Description2", "components": [{"type": "Text"}]},
     {"name": "Button2", "components": [{"type": "Text"}]}]}]}
]})";

struct Menu {
  const hw::fuzz::ScratchAssets& assets;
  std::unique_ptr<hw::Engine> engine;
  std::unique_ptr<hw::EngineSystems> systems;

  explicit Menu(const hw::fuzz::ScratchAssets& scratch) : assets(scratch) {
    hw::RegisterAllComponents(hw::TypeRegistry::Global());
    assets.Write("scenes/Menu.json", kMenuScene);
    int side = 4;
    for (const char* icon : {"video", "download", "follow", "heart"}) {
      hw::Bitmap b;
      b.width = b.height = side++;
      b.rgba.assign(static_cast<size_t>(b.width) * b.height * 4, 200);
      hw::WritePng(assets.root() + "/icons/" + icon + ".png", b);
    }
    hw::EngineConfig config;
    config.assetsRoot = assets.root();
    engine = std::make_unique<hw::Engine>(config);
    systems = std::make_unique<hw::EngineSystems>(*engine);
  }
};

void Call(hw::Engine& engine, const char* operation, hw::Arg arg = {}) {
  engine.DeliverMessage("GiftRoot", operation, arg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the game's own statics (the UI's canvas lists) may go first at exit, and
  // the engine's scene would reach them. The scratch folder, made first, is removed last.
  static const hw::fuzz::ScratchAssets scratch;
  static Menu& menu = *new Menu(scratch);
  hw::Engine& engine = *menu.engine;
  hw::MemoryProfileStore store;  // a fresh player for every input
  hw::ScopedProfileStore useStore(engine, store);
  if (!engine.LoadSceneNow("Menu")) __builtin_trap();  // the fixed scene itself must load
  engine.RunFrames(1);

  Call(engine, "SetData", hw::Arg::String(std::string(reinterpret_cast<const char*>(data), size)));
  Call(engine, "ShowGiftsDialog");
  Call(engine, "Item1Click");
  Call(engine, "Item2Click");
  Call(engine, "VideoRewarded");
  Call(engine, "Item1Click");
  engine.RunFrames(1);
  for (int i = 0; i < 2; ++i) {
    engine.injectedInput()->PressBack();
    engine.RunFrames(1);
  }
  return 0;
}
