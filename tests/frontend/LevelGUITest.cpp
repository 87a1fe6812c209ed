// The level selection pages: numbering, locked and open backgrounds, paging, and a level press.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/LevelGUI.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/LoadingPanel.h"
#include "support/RecordingHost.h"
#include "support/TempAssets.h"
#include "platform/core/AssetFiles.h"

using namespace hw;
using namespace hw::test;

namespace {

// Must match the number of buttons LevelScene creates. The tests derive labels from it: button i
// of page p shows p * 10 + i + 1, so button 2 of page 1 is level 13.
constexpr int kPageSize = 10;

// A page of ten buttons, each with its background on itself and its label on a child.
std::string LevelScene(int pages) {
  std::string buttons, objects;
  for (int i = 0; i < kPageSize; ++i) {
    std::string name = "Levels/L" + std::to_string(i);
    // The comma goes before every entry but the first, so the list stays valid JSON.
    buttons += (i ? ", \"" : "\"") + name + "\"";
    // All ten buttons call the same operation without saying which one was pressed. The label
    // starts as "?", so any number a test reads was put there by LevelGUI.
    objects += (i ? "," : "") + std::string(R"({"name": "L)") + std::to_string(i) +
               R"(", "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Gui",
                 "component": "LevelGUI", "op": "LevelClick"}]}], "children": [{"name": "Label",
                 "components": [{"type": "Text", "text": "?"}]}]})";
  }
  return R"({"objects": [
    {"name": "Gui", "components": [{"type": "LevelGUI", "buttons": [)" + buttons +
         R"(], "number_of_scenes": )" + std::to_string(pages) + R"(, "arrow_left": "Left", "arrow_right": "Right",
      "sprite_locked_button": "locked.png", "sprite_unlocked_button": "open.png"}]},
    {"name": "Panel", "components": [{"type": "LoadingPanel", "loading_panel": "Overlay"}]},
    {"name": "Levels", "children": [)" + objects + R"(]},
    {"name": "Left"}, {"name": "Right"}, {"name": "Overlay"}]})";
}

// Tests fill the profile store first and then call StartScreen, which may be called again within a
// test: every call builds a new engine and scene, while the store and the recorded host calls
// carry over.
class LevelGUITest : public ::testing::Test {
 protected:
  LevelGUITest() {
    // Scenes name their components by type, so each type has to be registered before a scene that
    // uses it loads.
    auto& r = TypeRegistry::Global();
    r.Register<LevelGUI>("LevelGUI");
    r.Register<LoadingPanel>("LoadingPanel");
    r.Register<Button>("Button");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    namespace fs = std::filesystem;
    fs::path sprites = fs::path(HAULWAY_SOURCE_DIR) / "assets/textures/ui";
    // copy_file throws if the target already exists, so this counts on a temp folder without these
    // two files.
    fs::copy_file(sprites / "level_locked.png", fs::path(assets.root()) / "locked.png");
    fs::copy_file(sprites / "level_unlocked.png", fs::path(assets.root()) / "open.png");
    // isOpen compares these pointers with the texture a button shows, so a load of the same file
    // here and by the engine must give the same texture object.
    locked = Texture::Load(FolderAssetFiles(assets.root()), "locked.png");
    open = Texture::Load(FolderAssetFiles(assets.root()), "open.png");
    // The scene a level press leads to; its name is what the tests look for after the press.
    assets.Write("scenes/Scene.json", R"({"objects": [{"name": "LevelRoot"}]})");
  }

  // The store is attached before the scene loads, so the screen starts from the reach the test has
  // set. gui belongs to the engine made here and must not be kept across another call. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void StartScreen(int pages) {
    assets.Write("scenes/SelectLevel.json", LevelScene(pages));
    engine = std::make_unique<Engine>(assets.Config());
    UseProfileStore(*engine, store);
    ASSERT_TRUE(engine->LoadSceneNow("SelectLevel"));
    engine->RunFrames(1);
    gui = engine->Find("Gui")->GetComponent<LevelGUI>();
  }
  // The index is the place on the page, 0 to 9, not the level number.
  Button& button(int i) { return *engine->Find("Levels/L" + std::to_string(i))->GetComponent<Button>(); }
  std::string label(int i) { return engine->Find("Levels/L" + std::to_string(i) + "/Label")->GetComponent<Text>()->text; }
  // A button with some other texture, or none, fails the test here and then counts as locked.
  bool isOpen(int i) {
    const TexturePtr& t = engine->Find("Levels/L" + std::to_string(i))->GetComponent<Image>()->currentSprite().texture;
    EXPECT_TRUE(t == open || t == locked) << "button " << i << " has neither background";
    return t == open;
  }
  bool active(const char* name) { return engine->Find(name)->activeSelf(); }

  // Members are destroyed in reverse order, so the store, the host and the assets, declared before
  // the engine, outlive it.
  MemoryProfileStore store;
  RecordingHost host{{"levelsclosed"}};
  TempAssets assets;
  TexturePtr locked, open;
  std::unique_ptr<Engine> engine;
  LevelGUI* gui = nullptr;
};

}  // namespace

TEST_F(LevelGUITest, NewProfileOpensOnlyTheFirstLevel) {
  StartScreen(2);
  EXPECT_EQ(gui->counter(), 0);
  EXPECT_FALSE(active("Left"));
  EXPECT_TRUE(active("Right"));  // as the scene set it
  for (int i = 0; i < kPageSize; ++i) {
    EXPECT_EQ(label(i), std::to_string(i + 1));
    EXPECT_EQ(isOpen(i), i == 0) << "level " << i + 1;
  }
  button(1).Click();  // level 2 is locked: nothing at all happens
  engine->RunFrames(1);
  // -1 is the fallback for a missing key, so the press wrote nothing; a stored 0 would mean level
  // 1.
  EXPECT_EQ(store.GetInt("selected_level", -1), -1);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(active("Overlay"));
  EXPECT_EQ(engine->sceneName(), "SelectLevel");
}

TEST_F(LevelGUITest, Paging) {
  struct Case {
    const char* name;
    int pages;
    const char* presses;  // R: right arrow, L: left arrow
    int page;
    // The arrows expected after the last press. With a single page, a right press stays on page 0
    // yet shows the left arrow and hides the right one, and a left press turns that round.
    bool left, right;
  } cases[] = {
      {"right once", 3, "R", 1, true, true},
      {"to the last page", 3, "RR", 2, true, false},
      {"right on the last page stays", 3, "RRR", 2, true, false},
      {"back to the first page", 3, "RL", 0, false, true},
      {"left on the first page stays", 3, "L", 0, false, true},
      {"one page: right shows it again", 1, "R", 0, true, false},
      {"one page: then left restores the start", 1, "RL", 0, false, true},
  };
  for (const Case& c : cases) {
    store.SetInt("level_current_reach", 12);
    StartScreen(c.pages);
    for (const char* p = c.presses; *p; ++p) *p == 'R' ? gui->ArrowRightClick() : gui->ArrowLeftClick();
    EXPECT_EQ(gui->counter(), c.page) << c.name;
    EXPECT_EQ(active("Left"), c.left) << c.name;
    EXPECT_EQ(active("Right"), c.right) << c.name;
    EXPECT_EQ(label(0), std::to_string(c.page * kPageSize + 1)) << c.name;
  }
}

// The stored reach is the zero-based number of the furthest open level: 12 opens levels 1 to 13.
// The second page holds 11 to 20, so its first three buttons are open and the other seven locked.
TEST_F(LevelGUITest, SecondPageAtReachTwelveOpensElevenToThirteen) {
  store.SetInt("level_current_reach", 12);
  StartScreen(3);
  gui->ArrowRightClick();
  for (int i = 0; i < kPageSize; ++i) {
    EXPECT_EQ(label(i), std::to_string(11 + i));
    EXPECT_EQ(isOpen(i), 11 + i <= 13) << "level " << 11 + i;
  }
}

TEST_F(LevelGUITest, PickingTheFurthestLevelStoresItTellsTheHostAndLoadsTheLevel) {
  store.SetInt("level_current_reach", 12);
  StartScreen(3);
  gui->ArrowRightClick();
  button(2).Click();  // level 13
  // Stored zero-based, so level 13 becomes 12.
  EXPECT_EQ(store.GetInt("selected_level", -1), 12);
  EXPECT_EQ(host.calls, std::vector<std::string>{"levelsclosed"});
  // The press shows the overlay at once, while the new scene is only looked for after the next
  // frame.
  EXPECT_TRUE(active("Overlay"));
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "Scene");
}

TEST_F(LevelGUITest, TheLabelNamesTheLevelNotTheButtonsPlace) {
  store.SetInt("level_current_reach", 5);
  StartScreen(2);
  // Button 0 would normally stand for level 1 and store 0. With this label it must store 3, and
  // the spaces around the number must not matter. Level 4 is open, since a reach of 5 opens levels
  // 1 to 6.
  engine->Find("Levels/L0/Label")->GetComponent<Text>()->text = " 4 ";
  button(0).Click();
  EXPECT_EQ(store.GetInt("selected_level", -1), 3);
}

TEST_F(LevelGUITest, AFailingHostDoesNotStopTheLevelFromLoading) {
  // The host now fails on this call. The call is still recorded, and the choice of level and the
  // scene change must go through regardless.
  host.throwing.insert("levelsclosed");
  StartScreen(2);
  button(0).Click();
  EXPECT_EQ(host.calls, std::vector<std::string>{"levelsclosed"});
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "Scene");
  EXPECT_EQ(store.GetInt("selected_level", -1), 0);
}
