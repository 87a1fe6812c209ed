#include "app/ComponentRegistry.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Each folder's component headers are included in its own block below.

namespace hw {

// The one list of every component type that a scene file may name.
void RegisterAllComponents(TypeRegistry& r) {
  // --- platform/physics ---

  // --- platform/vehicle, platform/fracture ---

  // --- platform/render ---
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Animation>("Animation");
  r.Register<Terrain>("Terrain");

  // --- platform/ui ---
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  r.Register<Text>("Text");
  r.Register<Image>("Image");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<Dropdown>("Dropdown");
  r.Register<PointerEvents>("PointerEvents");

  // --- platform/audio, platform/minimap ---
  r.Register<AudioSource>("AudioSource");
  r.Register<Minimap>("Minimap");

  // --- profile ---

  // --- level ---

  // --- garage ---

  // --- frontend ---

  // --- arcade ---

  // --- scenery ---
}

}  // namespace hw
