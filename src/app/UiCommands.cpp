#include "app/UiCommands.h"

#include <charconv>
#include <string>

#include "app/AutomationDriver.h"
#include "app/ScriptRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace hw {

namespace {

class UiCommands {
 public:
  UiCommands(Engine& engine, UiSystem& ui, Renderer& renderer, std::function<void(int)> runFrames)
      : engine_(engine), ui_(ui), renderer_(renderer), runFrames_(std::move(runFrames)) {}

  CommandResult Tap(const AutomationDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: tap PATH");
    std::string error;
    GameObject* o = Tappable(a[0], error);
    if (!o) return CommandResult::Error(error);
    UiRect rect;
    if (!Reachable(*o, a[0], rect, error)) return CommandResult::Error(error);
    PressAt(rect.center());
    return CommandResult::Ok();
  }

  // A finger put down on a shown control and held there until `touch PATH ID up`, as a thumb on a
  // pedal: the press a finger gives, where `tap` is a click of the mouse.
  CommandResult Touch(const AutomationDriver::Args& a) {
    const std::string usage = "usage: touch PATH ID down|up";
    int id = -1;
    if (a.size() != 3 || (a[2] != "down" && a[2] != "up")) return CommandResult::Error(usage);
    auto [p, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), id);
    if (ec != std::errc() || p != a[1].data() + a[1].size() || id < 0 || id > 1000000) return CommandResult::Error(usage);
    GameObject* o = engine_.Find(a[0]);
    if (!o) return CommandResult::Error("no object at '" + a[0] + "'");
    UiRect rect;
    if (!ui_.RectOf(*o, rect)) return CommandResult::Error("'" + a[0] + "' is not shown");
    InjectedInput* in = engine_.injectedInput();
    if (!in) return CommandResult::Error("input comes from the window in this run");
    in->SetFinger(id, rect.center(), a[2] == "down" ? Touch::Phase::Began : Touch::Phase::Ended);
    return CommandResult::Ok();
  }

  CommandResult TextOf(const AutomationDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: text PATH");
    // Reading needs no usable element and runs no frame: the answer is the text as the previous
    // command left it.
    GameObject* o = engine_.Find(a[0]);
    if (!o) return CommandResult::Error("no object at '" + a[0] + "'");
    Text* t = o->GetComponentInChildren<Text>(true);
    if (!t) return CommandResult::Error("'" + a[0] + "' has no Text");
    return CommandResult::Ok(t->text);
  }

  // The picture an image shows now (a locked or an open level button), by its file under the
  // assets folder; "none" for a plain colour.
  CommandResult PictureOf(const AutomationDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: picture PATH");
    GameObject* o = engine_.Find(a[0]);
    if (!o) return CommandResult::Error("no object at '" + a[0] + "'");
    Image* image = o->GetComponentInChildren<Image>(true);
    if (!image) return CommandResult::Error("'" + a[0] + "' has no Image");
    const Sprite& s = image->currentSprite();
    if (!s) return CommandResult::Ok("none");
    std::string name = s.texture->name();
    std::string root = engine_.assetsRoot() + "/";
    // Only a leading assets root is cut off: with root "/game/assets/", "/game/assets/ui/lock.png"
    // becomes "ui/lock.png", while a name from elsewhere is returned whole.
    if (name.rfind(root, 0) == 0) name.erase(0, root.size());
    return CommandResult::Ok(name.empty() ? "made in code" : name);
  }

  CommandResult ChooseOption(const AutomationDriver::Args& a) {
    int index = -1;
    if (a.size() != 2 || !ParseIndex(a[1], index)) return CommandResult::Error("usage: dropdown PATH INDEX");
    std::string error;
    GameObject* o = Tappable(a[0], error);
    if (!o) return CommandResult::Error(error);
    auto* d = o->GetComponent<Dropdown>();
    if (!d) return CommandResult::Error("'" + a[0] + "' is not a drop-down");
    // Checked before anything is pressed, so a bad index does not leave the list open. Options
    // count from 0: with 3 options, index 2 is the last and 3 is refused.
    if (index >= static_cast<int>(d->options.size()))
      return CommandResult::Error("'" + a[0] + "' has " + std::to_string(d->options.size()) + " options");
    UiRect rect;
    if (!Reachable(*o, a[0], rect, error)) return CommandResult::Error(error);
    if (!d->expanded()) PressAt(rect.center());
    // The press goes through the normal pointer path and may have had no effect, so the list must
    // really be open before an option's place in it is pressed.
    if (!d->expanded()) return CommandResult::Error("'" + a[0] + "' did not open");
    PressAt(d->OptionRect(rect, index).center());
    // Compares the resulting value rather than looking for a change, so choosing the option that
    // is already selected succeeds.
    if (d->value() != index) return CommandResult::Error("option " + a[1] + " of '" + a[0] + "' was not chosen");
    return CommandResult::Ok(d->captionText());
  }

  // The control the keys and the pad act on, by its path; "none" when nothing can have the focus.
  CommandResult Focused(const AutomationDriver::Args& a) {
    if (!a.empty()) return CommandResult::Error("usage: ui-focus");
    GameObject* o = ui_.focused();
    return CommandResult::Ok(o ? o->Path() : "none");
  }

  CommandResult Screenshot(const AutomationDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: screenshot FILE");
    std::string error;
    // Arming must come before the frame is run, because the script backend draws nothing until
    // then. With another kind of backend the cast gives null and the request goes straight to the
    // renderer.
    if (auto* lazy = dynamic_cast<ScriptRenderBackend*>(&renderer_.backend()); lazy && !lazy->ArmCapture(&error))
      return CommandResult::Error("no screenshot: " + error);
    renderer_.RequestScreenshot(a[0]);
    // The request is only carried out by a drawn frame, so the error text is read after this one.
    runFrames_(1);
    if (!renderer_.lastScreenshotError().empty())
      return CommandResult::Error("no screenshot: " + renderer_.lastScreenshotError());
    return CommandResult::Ok(a[0]);
  }

 private:
  static bool ParseIndex(const std::string& s, int& out) {
    // The whole text must be a number: "2x" stops before the end and is refused, "-1" parses but
    // fails the range test, and an empty text gives a parse error.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
  }

  // The object at `path` when a player could press it: active, with an interactable button or
  // drop-down. A player presses only what has been shown, so one frame runs first: a scene that has
  // just been loaded has started, and its overlays have been put away, before the press.
  GameObject* Tappable(const std::string& path, std::string& error) {
    if (engine_.injectedInput()) runFrames_(1);
    // Looked up after the frame, since that frame may start a scene or change which objects exist
    // and are active.
    GameObject* o = engine_.Find(path);
    if (!o) {
      error = "no object at '" + path + "'";
      return nullptr;
    }
    if (!o->ActiveInHierarchy()) {
      error = "'" + path + "' is not active";
      return nullptr;
    }
    auto* b = o->GetComponent<Button>();
    auto* d = o->GetComponent<Dropdown>();
    if (!b && !d) {
      error = "'" + path + "' has no Button or Dropdown";
      return nullptr;
    }
    // When an object has both components the button alone decides; the drop-down's state counts
    // only where there is no button.
    if ((b && (!b->isActiveAndEnabled() || !b->interactable)) || (!b && (!d->isActiveAndEnabled() || !d->interactable))) {
      error = "'" + path + "' is not interactable";
      return nullptr;
    }
    // PressAt uses the injected input without a null check and relies on this test, so every path
    // to a press has to come through here first.
    if (!engine_.injectedInput()) {
      error = "input comes from the window in this run";
      return nullptr;
    }
    return o;
  }

  // Whether a press on the middle of `o` reaches it, rather than something drawn over it.
  bool Reachable(GameObject& o, const std::string& path, UiRect& rect, std::string& error) {
    if (!ui_.RectOf(o, rect)) {
      error = "'" + path + "' is not on a canvas";
      return false;
    }
    GameObject* hit = ui_.Raycast(rect.center());
    if (!hit) {
      error = "'" + path + "' does not catch the pointer";
      return false;
    }
    if (hit != &o && !hit->IsDescendantOf(&o)) {
      error = "'" + path + "' is covered by '" + hit->Path() + "'";
      return false;
    }
    // A dialog takes every press outside its own controls, even on a button drawn over it.
    if (ModalDialog* dialog = ui_.TopDialog(); dialog && !o.IsDescendantOf(dialog->gameObject())) {
      error = "'" + path + "' is outside the dialog '" + dialog->gameObject()->Path() + "'";
      return false;
    }
    return true;
  }

  // The pointer goes down at `p` for one frame and comes up on the next.
  void PressAt(Vec2 p) {
    InjectedInput* in = engine_.injectedInput();
    // Each pointer state gets its own frame. Without the frame in between, the release would
    // replace the press before the UI had a chance to see it.
    in->SetPointer(p, true);
    runFrames_(1);
    in->SetPointer(p, false);
    runFrames_(1);
  }

  Engine& engine_;
  UiSystem& ui_;
  Renderer& renderer_;
  std::function<void(int)> runFrames_;
};

}  // namespace

void AddUiCommands(AutomationDriver& driver, Engine& engine, UiSystem& ui, Renderer& renderer,
                   std::function<void(int)> runFrames) {
  auto c = std::make_shared<UiCommands>(engine, ui, renderer, std::move(runFrames));
  driver.AddCommand("tap", "tap PATH", [c](const AutomationDriver::Args& a) { return c->Tap(a); });
  driver.AddCommand("touch", "touch PATH ID down|up", [c](const AutomationDriver::Args& a) { return c->Touch(a); });
  driver.AddCommand("text", "text PATH", [c](const AutomationDriver::Args& a) { return c->TextOf(a); });
  driver.AddCommand("picture", "picture PATH", [c](const AutomationDriver::Args& a) { return c->PictureOf(a); });
  driver.AddCommand("dropdown", "dropdown PATH INDEX", [c](const AutomationDriver::Args& a) { return c->ChooseOption(a); });
  driver.AddCommand("ui-focus", "ui-focus", [c](const AutomationDriver::Args& a) { return c->Focused(a); });
  driver.AddCommand("screenshot", "screenshot FILE", [c](const AutomationDriver::Args& a) { return c->Screenshot(a); });
}

}  // namespace hw
