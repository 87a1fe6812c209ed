#pragma once
// The automation driver's `context-loss`: destroys the renderer's GL context and makes a new one,
// as Android does when the app comes back from the background, so a script can check that the
// next frame looks as it did before.
namespace hw {

class AutomationDriver;
class Renderer;

void AddContextLossCommand(AutomationDriver& driver, Renderer& renderer);

}  // namespace hw
