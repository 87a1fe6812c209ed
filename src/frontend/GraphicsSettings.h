#pragma once
// The graphics part of the settings dialog: one button switching between the high quality
// (everything) and the low one (no shadows, half the scenery, a shorter view, the 3D view drawn at
// half the pixels each way) for phones whose GPU cannot keep up. The choice is kept under
// haulway_graphics_quality; until the player has one, the first start times a heavy frame and
// picks for the phone it runs on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Engine;
class Text;
class TypeBuilder;

class GraphicsSettings : public Component {
 public:
  enum Quality { kLow = 1, kHigh = 2 };  // as stored
  // A heavy frame slower than this picks the low quality.
  static constexpr double kSlowProbeMs = 12.0;

  // Scene-set.
  Ref<Text> quality_label;  // the button's text: "Graphics: High" or "Graphics: Low"

  // Gives the renderer the stored quality, when one is stored, and shows it.
  void Start() override;
  void Refresh();
  void ToggleQuality();

  // The stored quality, or 0 when none is stored (or what is stored is no quality).
  static int Stored(Engine& engine);
  // Gives the renderer the stored quality. With none stored it times the heavy frame first and
  // stores what it picks; a backend that draws no pixels measures nothing and gets the high one.
  static void ApplyStored(Engine& engine);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
