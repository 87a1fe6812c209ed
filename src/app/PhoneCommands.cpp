/*
 * Switches a running game between phone and desktop input, and checks that no control lies under
 * the display's cut-out. The first command sets the input mode and the safe-area insets together;
 * the second measures the UI against the safe area as it stands at that moment.
 */
#include "app/PhoneCommands.h"

#include <string>
#include <vector>

#include "app/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/SafeArea.h"
#include "platform/ui/UiSystem.h"

namespace hw {

void AddPhoneCommands(AutomationDriver& driver, Engine& engine, UiSystem& ui, std::array<int, 4> phoneCutout,
                      std::array<int, 4> deskCutout) {
  // The cut-outs are captured by value because the handler runs long after this function has
  // returned; the engine is captured by reference and must outlive the driver.
  driver.AddCommand("phone", "phone on|off", [&engine, phoneCutout, deskCutout](const AutomationDriver::Args& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return CommandResult::Error("usage: phone on|off");
    const bool on = a[0] == "on";
    engine.SetPhoneInput(on);
    const std::array<int, 4>& c = on ? phoneCutout : deskCutout;
    SetSafeAreaInsets({c[0], c[1], c[2], c[3]});
    return CommandResult::Ok();
  });
  driver.AddCommand("cutout-check", "cutout-check", [&ui](const AutomationDriver::Args& a) {
    if (!a.empty()) return CommandResult::Error("usage: cutout-check");
    const Vec2 screen = ui.screenSize();
    const UiRect safe = ui.SafeRect();
    // The four bands of the screen outside the safe area.
    const std::vector<UiRect> bands = {{Vec2(0.f), Vec2(safe.min.x, screen.y)},
                                       {Vec2(safe.max.x, 0.f), screen},
                                       {Vec2(0.f), Vec2(screen.x, safe.min.y)},
                                       {Vec2(0.f, safe.max.y), screen}};
    std::string inside;
    for (const UiRect& band : bands) {
      // An edge without a cut-out gives a band of no width or height. On a 2340x1080 screen with
      // only the left 96 pixels cut off, the right band runs from 2340 to 2340 and is skipped, as
      // are top and bottom.
      if (band.max.x <= band.min.x || band.max.y <= band.min.y) continue;
      for (GameObject* control : ui.ControlsIn(band))
        if (inside.find(control->Path()) == std::string::npos) inside += (inside.empty() ? "" : ", ") + control->Path();
    }
    if (!inside.empty()) return CommandResult::Error("in the cut-out: " + inside);
    return CommandResult::Ok("clear");
  });
}

}  // namespace hw
