#pragma once
// Private to the render folder: the window the window backend opened, for the SDL input source.
struct SDL_Window;
namespace hw {
SDL_Window* CurrentSdlWindow();
// Fullscreen on, or back to the window where it was (F11, Alt+Enter); nothing without a window.
void ToggleCurrentWindowFullscreen();
}
