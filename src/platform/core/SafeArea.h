#pragma once
// The safe area: how far a display's cut-out (a camera notch, rounded corners, a gesture bar)
// reaches into each edge of the picture, in pixels. The UI lays its canvases out inside what is
// left; backgrounds marked to bleed still fill the whole screen. One value for the process, as
// there is one display: a phone's activity sets it from the system's insets (through the bridge,
// from its own thread), a desktop run from `--safe-area`.
namespace hw {

struct SafeAreaInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

void SetSafeAreaInsets(SafeAreaInsets insets);
SafeAreaInsets CurrentSafeAreaInsets();

}  // namespace hw
