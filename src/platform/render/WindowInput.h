#pragma once
// Input from the window (SDL events): keyboard, the mouse as the pointer, touches, gamepads
// ("Horizontal" and "Vertical" from the arrows, WASD or the left stick), Escape and the Android
// back key, and closing the window. Open the window backend first.
#include <memory>

#include "platform/core/Input.h"

namespace hw {

std::unique_ptr<InputSource> CreateWindowInput();

}  // namespace hw
