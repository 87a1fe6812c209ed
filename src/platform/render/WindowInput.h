#pragma once
// Input from the window (SDL events): keyboard ("Horizontal" and "Vertical" from the arrows or
// WASD), the mouse as the pointer, touches, Escape and the Android back key, and closing the
// window. The game controllers' events go to `pads` (may be null), which the engine reads as its
// pad source. Open the window backend first.
#include <memory>

#include "platform/core/Input.h"

namespace hw {

class PadReader;

std::unique_ptr<InputSource> CreateWindowInput(PadReader* pads = nullptr);

}  // namespace hw
