/*
 * Picks and keeps the render quality the game draws with. ApplyStored is the path that can
 * measure: with no usable stored value it times a probe frame, stores the result and hands it to
 * the renderer. Start and ToggleQuality work from the stored value, which is the one state they
 * all share; the label is rewritten from it too.
 */
#include "frontend/GraphicsSettings.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "shared/SaveFailureNotice.h"

namespace hw {

namespace {

void Give(Engine& engine, int quality) {
  if (auto* renderer = engine.services().Find<Renderer>())
    renderer->SetQuality(quality == GraphicsSettings::kLow ? RenderQuality::Low() : RenderQuality::High());
}

}  // namespace

int GraphicsSettings::Stored(Engine& engine) {
  const int v = profile::ReadInt(engine, keys::kGraphicsQuality);
  // Any number other than 1 or 2 counts as no choice: a stored 3 comes back as 0, so ApplyStored
  // measures again.
  return v == kLow || v == kHigh ? v : 0;
}

void GraphicsSettings::ApplyStored(Engine& engine) {
  int quality = Stored(engine);
  if (quality == 0) {
    const int kept = profile::ReadInt(engine, keys::kGraphicsQuality);
    // Stored returns 0 both for no value and for a bad one, so the raw value is read again and
    // only the bad one is logged.
    if (kept != 0)
      Debug::LogWarning("graphics: the profile's " + std::string(keys::kGraphicsQuality) + " is " + std::to_string(kept) +
                        ", not 1 (low) or 2 (high): measuring again");
    auto* renderer = engine.services().Find<Renderer>();
    // A missing renderer gives -1.0 and so takes the same path as a negative measurement, which
    // stores nothing and leaves the choice open.
    const double ms = renderer ? renderer->MeasureProbeFrameMs() : -1.0;
    if (ms < 0.0) {
      Give(engine, kHigh);  // nothing drawn, nothing to measure: choose when there is
      return;
    }
    // With the limit at 12.0, a frame of 15.0 ms gives low; exactly 12.0 ms still gives high.
    quality = ms > kSlowProbeMs ? kLow : kHigh;
    char line[128];
    std::snprintf(line, sizeof line, "graphics: a heavy frame took %.1f ms: %s quality", ms, quality == kLow ? "low" : "high");
    Debug::Log(line);
    if (!profile::WriteInt(engine, keys::kGraphicsQuality, quality))
      Debug::LogWarning("graphics: the choice could not be saved; it is measured again at the next start");
  }
  Give(engine, quality);
}

void GraphicsSettings::Start() {
  // A scene that holds the setting draws by what is stored now (a choice made elsewhere since).
  if (Stored(engine()) != 0) Give(engine(), Stored(engine()));
  Refresh();
}

void GraphicsSettings::Refresh() {
  if (quality_label) quality_label->text = Stored(engine()) == kLow ? "Graphics: Low" : "Graphics: High";
}

void GraphicsSettings::ToggleQuality() {
  // With nothing stored the label reads High, so the first press goes to low.
  const int next = Stored(engine()) == kLow ? kHigh : kLow;
  if (!profile::WriteInt(engine(), keys::kGraphicsQuality, next)) {
    SaveFailureNotice::Show(engine(), "The graphics setting is unchanged.");
    return;  // what is shown stays what is saved
  }
  Give(engine(), next);
  Refresh();
}

void GraphicsSettings::Describe(TypeBuilder& t) {
  t.Field("quality_label", &GraphicsSettings::quality_label)
      .Op("ToggleQuality", &GraphicsSettings::ToggleQuality)
      .Op("Refresh", &GraphicsSettings::Refresh);
}

}  // namespace hw
