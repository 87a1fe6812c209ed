#pragma once
// How much the renderer draws, from the game's graphics setting: everything on a strong phone,
// less on a weak one, whose GPU is bound by the pixels it shades.
namespace hw {

struct RenderQuality {
  bool shadows = true;        // the sun's shadow map
  float renderScale = 1.f;    // the 3D view's pixels per window pixel each way; the overlay stays sharp
  float viewDistance = 1.f;   // share of each window camera's far plane and of each scenery cull distance
  float sceneryShare = 1.f;   // share of the scenery (renderers with a cull distance) that is drawn at all

  static RenderQuality High() { return {}; }
  static RenderQuality Low() { return {.shadows = false, .renderScale = 0.5f, .viewDistance = 0.5f, .sceneryShare = 0.5f}; }
};

}  // namespace hw
