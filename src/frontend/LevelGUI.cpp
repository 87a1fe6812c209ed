/*
 * Shows numbered level buttons one page at a time and starts the level that is pressed. The arrows
 * move counter_, RefreshGUI brings it back into range and sets the arrows, and ShowSet writes the
 * labels and lock pictures. LevelClick then reads the level back from the label, so the label text
 * is what links the page shown to the level loaded.
 */
#include "frontend/LevelGUI.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "shared/AndroidCaller.h"
#include "shared/LoadingPanel.h"

namespace hw {

namespace {

// The label of a level button: the first text on its object or below it.
Text* LabelOf(const Button& button) { return button.gameObject()->GetComponentInChildren<Text>(true); }

// A label read as a whole decimal number; 0 when it is not one.
int LevelNumberOf(const std::string& label) {
  std::string_view s = label;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The number must fill the whole trimmed label: " 12 " gives 12, while "12a" gives 0.
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return n;
}

}  // namespace

void LevelGUI::Awake() {
  // An empty file name or a failed load leaves the sprite unset, and ShowSet then keeps the
  // picture the button already has.
  auto load = [this](const std::string& file, Sprite& out) {
    if (file.empty()) return;
    std::string error;
    TexturePtr t = Texture::Load(engine().assets(), file, &error);
    if (!t) {
      Debug::LogError(gameObject()->Path() + ": LevelGUI: " + error);
      return;
    }
    out = Sprite::Create(t);
  };
  load(sprite_locked_button, locked_);
  load(sprite_unlocked_button, unlocked_);
}

void LevelGUI::Start() {
  time().SetTimeScale(1.f);
  AudioListener::SetPause(engine(), false);
  // The right arrow keeps what the scene gave it.
  if (arrow_left) arrow_left->SetActive(false);
  counter_ = 0;
  ShowSet(0);
}

// `start` is the zero-based index of the page's first level. With start 12, the first button is
// labelled 13 and is open once the stored reach is 12; at 11 it shows the locked picture. An empty
// slot in `buttons` is skipped but still uses up its number.
void LevelGUI::ShowSet(int start) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* button = buttons[i].get();
    if (!button) continue;
    int index = start + static_cast<int>(i);
    if (Text* label = LabelOf(*button)) label->text = std::to_string(index + 1);
    int reach = profile::ReadInt(engine(), keys::kLevelCurrentReach);
    if (Image* image = button->gameObject()->GetComponentInChildren<Image>(true)) {
      const Sprite& s = reach < index ? locked_ : unlocked_;
      if (s) image->SetSprite(s);
    }
  }
}

void LevelGUI::RefreshGUI() {
  if (counter_ <= 0) {
    counter_ = 0;
    if (arrow_left) arrow_left->SetActive(false);
    if (arrow_right) arrow_right->SetActive(true);
    ShowSet(0);
    return;
  }
  // A scene without pages set still has the one page it shows.
  int lastPage = std::max(number_of_scenes, 1) - 1;
  bool rightShown = true;
  if (counter_ >= lastPage) {
    // The counter is pulled back as well as the arrow hidden, so extra presses don't pile up: with
    // 3 pages, a counter of 3 returns to 2 and one left press leads to page 1.
    counter_ = lastPage;
    rightShown = false;
  }
  if (arrow_left) arrow_left->SetActive(true);
  if (arrow_right) arrow_right->SetActive(rightShown);
  ShowSet(counter_ * static_cast<int>(buttons.size()));
}

void LevelGUI::ArrowLeftClick() {
  --counter_;
  RefreshGUI();
}

void LevelGUI::ArrowRightClick() {
  ++counter_;
  RefreshGUI();
}

void LevelGUI::LevelClick(Button* button) {
  if (!button) return;
  Text* label = LabelOf(*button);
  int n = label ? LevelNumberOf(label->text) : 0;
  // Label "5" is index 4, so with a reach of 3 the press ends here, before anything is stored or
  // the host is told.
  if (n - 1 > profile::ReadInt(engine(), keys::kLevelCurrentReach)) return;  // locked: nothing, silently
  // Stored before the scene load is requested, so the choice is already in the profile when the
  // level scene starts.
  profile::WriteInt(engine(), keys::kSelectedLevel, n - 1);
  AndroidCaller::NativeCall::Call("levelsclosed");
  if (auto* panel = LoadingPanel::instance(engine())) panel->Show();
  engine().LoadScene("Scene");
}

void LevelGUI::Describe(TypeBuilder& t) {
  t.Field("buttons", &LevelGUI::buttons)
      .Field("number_of_scenes", &LevelGUI::number_of_scenes)
      .Field("arrow_left", &LevelGUI::arrow_left)
      .Field("arrow_right", &LevelGUI::arrow_right)
      .Field("sprite_locked_button", &LevelGUI::sprite_locked_button)
      .Field("sprite_unlocked_button", &LevelGUI::sprite_unlocked_button)
      .Op("ArrowLeftClick", &LevelGUI::ArrowLeftClick)
      .Op("ArrowRightClick", &LevelGUI::ArrowRightClick)
      .Op("LevelClick", &LevelGUI::LevelClick);
}

}  // namespace hw
