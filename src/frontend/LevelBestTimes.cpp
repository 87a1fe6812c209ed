/*
 * Keeps a best-time line under each level button in step with the number the button shows. It
 * polls the labels that LevelGUI writes and rebuilds a line only when its label's text has
 * changed.
 */
#include "frontend/LevelBestTimes.h"

#include <charconv>

#include "frontend/LevelGUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/BestTimes.h"

namespace hw {

void LevelBestTimes::LateUpdate() {
  if (!LevelGUI) return;
  // Entries already there are kept; new ones start empty, so any numbered label differs and gets
  // its line on the first pass.
  shownFor_.resize(LevelGUI->buttons.size());
  for (size_t i = 0; i < LevelGUI->buttons.size(); ++i) {
    Button* button = LevelGUI->buttons[i].get();
    if (!button) continue;
    GameObject* label = button->gameObject()->Find("Label");
    GameObject* best = button->gameObject()->Find("Best");
    Text* number = label ? label->GetComponent<Text>() : nullptr;
    Text* line = best ? best->GetComponent<Text>() : nullptr;
    if (!number || !line || number->text == shownFor_[i]) continue;  // the page has not turned
    shownFor_[i] = number->text;
    int n = 0;
    auto [end, ec] = std::from_chars(number->text.data(), number->text.data() + number->text.size(), n);
    // Labels count from 1 and levels from 0: label "7" asks for level 6. A label that doesn't
    // start with a positive number clears the line.
    std::string text = ec == std::errc() && n > 0 ? BestTimeLine(engine(), n - 1) : std::string();
    line->text = text;
  }
}

void LevelBestTimes::Describe(TypeBuilder& t) { t.Field("LevelGUI", &LevelBestTimes::LevelGUI); }

}  // namespace hw
