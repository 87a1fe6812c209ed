/*
 * Shows a temporary box saying that saving failed and why. Show reuses the notice already in the
 * scene or builds a new one, fills in the text from the profile store's present problem and
 * restarts the clock; Update removes the whole object once its time is up. Repeated failures
 * therefore replace the message instead of stacking boxes.
 */
#include "shared/SaveFailureNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hw {

namespace {

// Above every canvas the scenes have, the loading panel's included.
constexpr int kSortingOrder = 10000;

Text* BuildBox(Engine& engine, GameObject& root) {
  auto* canvas = root.AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;

  GameObject* box = engine.CreateObject("Box", &root);
  // Anchor and pivot are both at the top centre, so the offset places the box's upper edge: it
  // spans 104 to 200 units below the canvas top.
  auto* boxRect = box->AddComponent<RectTransform>();
  boxRect->anchorMin = boxRect->anchorMax = {0.5f, 1.f};
  boxRect->pivot = {0.5f, 1.f};
  // Below the scenes' top bars (back button, title, coins), which stay in sight.
  boxRect->anchoredPosition = {0.f, -104.f};
  boxRect->sizeDelta = {960.f, 96.f};
  auto* panel = box->AddComponent<Image>();
  panel->color = {0.55f, 0.08f, 0.06f, 0.92f};
  // Neither the panel nor the label takes pointer hits, so controls behind the notice still get
  // them.
  panel->raycastTarget = false;

  GameObject* label = engine.CreateObject("Message", box);
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->anchorMin = {0.f, 0.f};
  labelRect->anchorMax = {1.f, 1.f};
  // With stretched anchors the size is relative to the box: 960 by 96 less 48 by 24 leaves 912 by
  // 72 for the text.
  labelRect->sizeDelta = {-48.f, -24.f};
  auto* text = label->AddComponent<Text>();
  text->fontSize = 30.f;
  text->bold = true;
  text->color = {1.f, 1.f, 1.f, 1.f};
  text->raycastTarget = false;
  return text;
}

}  // namespace

// With neither a reason nor a consequence the result is "Could not save." A reason goes in after a
// colon, before the full stop; a consequence follows as its own sentence, so it must bring its own
// punctuation.
std::string SaveFailureNotice::MessageFor(SaveProblem problem, std::string_view consequence) {
  std::string why(DescribeSaveProblem(problem));
  std::string message = "Could not save";
  if (!why.empty()) message += ": " + why;
  message += ".";
  if (!consequence.empty()) message += " " + std::string(consequence);
  return message;
}

SaveFailureNotice* SaveFailureNotice::Current(Engine& engine) { return engine.FindObjectOfType<SaveFailureNotice>(); }

SaveFailureNotice* SaveFailureNotice::Show(Engine& engine, std::string_view consequence) {
  SaveFailureNotice* notice = Current(engine);
  if (!notice) {
    GameObject* root = engine.CreateObject("SaveFailureNotice");
    Text* text = BuildBox(engine, *root);
    notice = root->AddComponent<SaveFailureNotice>();
    notice->text_ = Ref<Text>(text);
  }
  if (Text* text = notice->text_.get())
    text->text = MessageFor(ProfileStoreOf(engine).saveProblem(), consequence);
  notice->shownAt_ = engine.time().realtimeSinceStartup();
  return notice;
}

const std::string& SaveFailureNotice::message() const {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  return text_ ? text_->text : none;
}

void SaveFailureNotice::Update() {
  if (time().realtimeSinceStartup() - shownAt_ >= kShowSeconds) Destroy(gameObject());
}

}  // namespace hw
