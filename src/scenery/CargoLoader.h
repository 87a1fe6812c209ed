#pragma once
// Loads a cargo level's load onto whichever player vehicle the level came up with. In the saved
// scene the cargo boxes and their zone are laid out around this object as they should sit around
// the vehicle's origin; at the first physics step (every start, the vehicle's placement included,
// has run by then) the zone moves onto the vehicle and rides with it, and the boxes are put on
// its bed in the same layout.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shared/Tags.h"

namespace hw {

class GameObject;
class TypeBuilder;

class CargoLoader : public Component {
 public:
  // Scene-set.
  Ref<GameObject> zone;                // the trigger zone around the load (with its CargoCrash)
  std::vector<Ref<GameObject>> cargo;  // the boxes, each with its own rigid body
  std::string vehicleTag = tags::kPlayer;  // the vehicle is the active object with this tag and a rigid body

  void FixedUpdate() override;

  bool loaded() const { return loaded_; }
  GameObject* vehicle() const { return vehicle_.get(); }

  static void Describe(TypeBuilder& t);

 private:
  GameObject* FindVehicle() const;
  bool loaded_ = false;
  Ref<GameObject> vehicle_;
};

}  // namespace hw
