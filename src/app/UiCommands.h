#pragma once
// The automation driver's commands that need the UI and the renderer:
//   tap PATH             press the button or drop-down at that scene path as a player would
//   text PATH            the text of that object, or of the first text below it
//   dropdown PATH INDEX  open the drop-down and press its option INDEX (from 0)
//   screenshot FILE      write the next frame to a PNG
// A tap goes through the UI's pointer handling as a player's would: one frame is shown first (a
// scene loaded by the previous command has then started), the pointer goes down on the middle of
// the element for one frame and comes up on the next. Whatever covers the element would take the
// press instead, so such a tap is refused with an error naming what is on top.
#include <functional>

namespace hw {

class AutomationDriver;
class Engine;
class Renderer;
class UiSystem;

void AddUiCommands(AutomationDriver& driver, Engine& engine, UiSystem& ui, Renderer& renderer,
                   std::function<void(int)> runFrames);

}  // namespace hw
