/*
 * Checks when a level's tutorial layer appears, how OK clicks step through its boxes, and what
 * this does to the engine's time scale and the flag stored per level. The tests seed the store
 * before calling Build, because the decision to show or hide falls during the start-up that Build
 * runs. They then read the gui, the boxes, the clock and the store, and drive the rest through
 * OkClick.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/TutorialUI.h"

using namespace hw;
using namespace hw::test;

namespace {

struct Tutorial : LevelFixture {
  TutorialUI* tutorial = nullptr;
  GameObject* gui = nullptr;
  std::vector<GameObject*> boxes;

  // The component's fields are filled before SetActive(true) and the single frame, so start-up
  // already sees the gui, the boxes and the once-only setting.
  void Build(int boxCount, bool onlyOnce = true) {
    GameObject* root = Holder("Tutorial");
    gui = Child(root, "Gui");
    for (int i = 0; i < boxCount; ++i) boxes.push_back(Child(gui, "Box" + std::to_string(i)));
    tutorial = root->AddComponent<TutorialUI>();
    tutorial->tutorial_gui = gui;
    tutorial->show_only_once = onlyOnce;
    for (auto* b : boxes) tutorial->tutorial_boxes.emplace_back(b);
    root->SetActive(true);
    engine.RunFrames(1);
  }
  std::vector<bool> Shown() const {
    std::vector<bool> v;
    for (auto* b : boxes) v.push_back(b->activeSelf());
    return v;
  }
};

}  // namespace

TEST(TutorialUI, FirstPlayShowsTheBoxesOneByOneAtAHundredthOfTheSpeed) {
  Tutorial f;
  f.store.SetInt("selected_level", 2);
  f.Build(3);
  EXPECT_TRUE(f.gui->activeSelf());
  EXPECT_EQ(f.Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0.01f);
  EXPECT_EQ(f.store.GetInt("tutorial_2", 0), 1);  // written as soon as the boxes appear
  f.tutorial->OkClick();
  EXPECT_EQ(f.Shown(), (std::vector<bool>{false, true, false}));
  f.tutorial->OkClick();
  EXPECT_EQ(f.Shown(), (std::vector<bool>{false, false, true}));
  f.tutorial->OkClick();
  EXPECT_FALSE(f.gui->activeSelf());
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 1.f);
  // After the last box the counter is back at 0 instead of staying at 3.
  EXPECT_EQ(f.tutorial->counter(), 0);
}

TEST(TutorialUI, StartUpDecisionTable) {
  struct Case {
    const char* name;
    int boxes;
    bool onlyOnce;
    int storedFlag;
    bool guiShown;
    float timeScale;
    int flagAfter;
  } cases[] = {
      {"second play hides the layer at normal speed", 2, true, 1, false, 1.f, 1},
      {"shown on every play when not only once", 2, false, 1, true, 0.01f, 1},
      {"every play, flag untouched", 2, false, 0, true, 0.01f, 0},
      {"no boxes: layer as saved, nothing written", 0, true, 0, true, 0.5f, 0},
  };
  for (auto& c : cases) {
    Tutorial f;
    // Starting at 0.5, which is neither the slowed 0.01 nor the normal 1, lets the no-boxes row
    // prove that the time scale was left alone.
    f.engine.time().SetTimeScale(0.5f);
    f.store.SetInt("selected_level", 3);
    // For a flag of 0 the key stays absent, so a final reading of 0 means that nothing was
    // written.
    if (c.storedFlag) f.store.SetInt("tutorial_3", c.storedFlag);
    f.Build(c.boxes, c.onlyOnce);
    EXPECT_EQ(f.gui->activeSelf(), c.guiShown) << c.name;
    EXPECT_FLOAT_EQ(f.engine.time().timeScale(), c.timeScale) << c.name;
    EXPECT_EQ(f.store.GetInt("tutorial_3", 0), c.flagAfter) << c.name;
  }
}

TEST(TutorialUI, TheFlagIsPerLevelAndASingleBoxNeedsOneOk) {
  Tutorial f;
  // Level 2 is marked as seen but level 3 is selected, so the layer must still come up.
  f.store.SetInt("tutorial_2", 1);
  f.store.SetInt("selected_level", 3);
  f.Build(1);
  EXPECT_TRUE(f.gui->activeSelf());
  f.tutorial->OkClick();
  EXPECT_FALSE(f.gui->activeSelf());
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 1.f);
}
