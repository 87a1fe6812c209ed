/*
 * Feeds script commands into one virtual game controller that stays plugged in between commands.
 * Button and Axis check their words first, then have PlugIn create the pad and its reader on first
 * use and make the reader the engine's pad source; Rumbles only reads back what that pad has
 * collected. The handlers share one object, so a held button or a tilted stick carries over to
 * later script lines. The engine is held by reference and must outlive the handlers.
 */
#include "app/PadCommands.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/device/VirtualPad.h"
#include "platform/render/PadReader.h"

namespace hw {

namespace {

class PadCommands {
 public:
  PadCommands(Engine& engine, std::function<void(int)> runFrames) : engine_(engine), runFrames_(std::move(runFrames)) {}
  ~PadCommands() {
    // Runs before the members are destroyed, so the engine drops its raw pointer while the reader
    // still exists. A source that something else has set since then is left in place.
    if (reader_ && engine_.input().padSource() == reader_.get()) engine_.input().SetPadSource(nullptr);
  }
  PadCommands(const PadCommands&) = delete;
  PadCommands& operator=(const PadCommands&) = delete;

  CommandResult Button(const AutomationDriver::Args& a) {
    const char* usage = "usage: pad BUTTON down|up|press";
    if (a.size() != 2 || (a[1] != "down" && a[1] != "up" && a[1] != "press")) return CommandResult::Error(usage);
    const PadButton b = PadButtonFromName(a[0]);
    // Count is the answer for an unknown name. Checking it before PlugIn means a misspelt button
    // plugs in no pad.
    if (b == PadButton::Count)
      return CommandResult::Error("unknown pad button '" + a[0] +
                                  "' (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
                                  "rightshoulder, dpup, dpdown, dpleft, dpright)");
    std::string error;
    if (!PlugIn(error)) return CommandResult::Error(error);
    // A press: held for one frame, let go on the next, as `press` does for a key.
    const bool down = a[1] != "up";
    // "down" and "up" run no frame themselves: the button keeps its state until a later command
    // changes it.
    if (!pad_->SetButton(b, down)) return CommandResult::Error("the virtual pad refused button '" + a[0] + "'");
    if (a[1] == "press") {
      runFrames_(1);
      pad_->SetButton(b, false);
      runFrames_(1);
    }
    return CommandResult::Ok();
  }

  CommandResult Axis(const AutomationDriver::Args& a) {
    double v = 0;
    const char* usage = "usage: pad-axis AXIS VALUE";
    if (a.size() != 2) return CommandResult::Error(usage);
    auto [p, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), v);
    // from_chars stops at the first character it can't use, so the end check refuses "0.5x"; it
    // also accepts "inf" and "nan", which isfinite refuses.
    if (ec != std::errc() || p != a[1].data() + a[1].size() || !std::isfinite(v)) return CommandResult::Error(usage);
    const PadAxis axis = PadAxisFromName(a[0]);
    if (axis == PadAxis::Count)
      return CommandResult::Error("unknown pad axis '" + a[0] + "' (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
    // Triggers rest at 0 and sticks in the middle: -0.5 is fine for leftx and an error for
    // lefttrigger.
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    if (v > 1 || v < (trigger ? 0 : -1))
      return CommandResult::Error(fmt::format("pad-axis {}: the value goes from {} to 1", a[0], trigger ? 0 : -1));
    std::string error;
    if (!PlugIn(error)) return CommandResult::Error(error);
    if (!pad_->SetAxis(axis, static_cast<float>(v))) return CommandResult::Error("the virtual pad refused axis '" + a[0] + "'");
    return CommandResult::Ok();
  }

  // What the game asked of the pad's motors, as the pad got it: "none", or each rumble's two
  // strengths.
  CommandResult Rumbles(const AutomationDriver::Args& a) {
    if (!a.empty()) return CommandResult::Error("usage: pad-rumbles");
    if (!pad_ || pad_->rumbles().empty()) return CommandResult::Ok("none");
    std::string all;
    // Strengths of 0.5 and 1 followed by 0 and 0.25 give "0.50/1.00 0.00/0.25". The list is not
    // emptied here.
    for (const VirtualPad::Rumble& r : pad_->rumbles()) all += fmt::format("{}{:.2f}/{:.2f}", all.empty() ? "" : " ", r.low, r.high);
    return CommandResult::Ok(all);
  }

 private:
  // Both objects stay local until the pad reports ok, so a failure leaves pad_ null and the next
  // command tries again.
  bool PlugIn(std::string& error) {
    if (pad_) return true;
    if (!engine_.injectedInput()) {
      error = "input comes from the window in this run";
      return false;
    }
    auto reader = std::make_unique<PadReader>(/*pumpsEvents=*/true);
    auto pad = std::make_unique<VirtualPad>();
    if (!pad->ok()) {
      error = pad->error();
      return false;
    }
    reader_ = std::move(reader);
    pad_ = std::move(pad);
    engine_.input().SetPadSource(reader_.get());
    return true;
  }

  Engine& engine_;
  std::function<void(int)> runFrames_;
  // The reader goes first, letting go of the pad before the pad is unplugged.
  std::unique_ptr<VirtualPad> pad_;
  std::unique_ptr<PadReader> reader_;
};

}  // namespace

void AddPadCommands(AutomationDriver& driver, Engine& engine, std::function<void(int)> runFrames) {
  // Each handler's copy of the pointer keeps the object, and so the pad, alive until the last
  // handler is gone.
  auto c = std::make_shared<PadCommands>(engine, std::move(runFrames));
  driver.AddCommand("pad", "pad BUTTON down|up|press", [c](const AutomationDriver::Args& a) { return c->Button(a); });
  driver.AddCommand("pad-axis", "pad-axis AXIS VALUE", [c](const AutomationDriver::Args& a) { return c->Axis(a); });
  driver.AddCommand("pad-rumbles", "pad-rumbles", [c](const AutomationDriver::Args& a) { return c->Rumbles(a); });
}

}  // namespace hw
