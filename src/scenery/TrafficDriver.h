#pragma once
// Drives a kinematic traffic vehicle along a lane: the lane object's direct children, in order, are
// its waypoints. The vehicle moves at a steady speed, turns smoothly toward its direction of travel
// and, being kinematic, pushes whatever it drives into (the player's truck included).
//
// Modes at the end of the lane:
//   "loop"      drive on from the last waypoint back to the first (a closed lane)
//   "pingpong"  turn round and drive the lane backwards, then forwards again
//   "wrap"      reappear at the first waypoint (without flinging what stands there)
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class Rigidbody;
class TypeBuilder;

class TrafficDriver : public Component {
 public:
  enum class Mode { Loop, PingPong, Wrap };

  // Scene-set.
  Ref<GameObject> lane;           // its children are the waypoints
  float speed = 10.f;             // world units per second along the lane
  std::string mode = "loop";      // "loop", "pingpong" or "wrap"
  float startDistance = 0.f;      // world units along the lane where the vehicle begins
  float rideHeight = 0.f;         // world units of the vehicle's origin above the waypoints
  float turnRate = 120.f;         // degrees per second toward the direction of travel

  void Start() override;
  void FixedUpdate() override;

  // The lane as it was read at start (world positions), its length and where the vehicle is on it.
  const std::vector<Vec3>& waypoints() const { return points_; }
  float laneLength() const { return length_; }
  float distance() const { return distance_; }
  Mode parsedMode() const { return mode_; }

  static void Describe(TypeBuilder& t);

 private:
  void ReadLane();
  // The point `along` world units from the first waypoint, and the lane's direction there.
  Vec3 PointAt(float along, Vec3* direction) const;
  void Place(float dt, bool snapHeading);

  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // distance from the first waypoint to each point
  float length_ = 0.f;
  float distance_ = 0.f;  // travelled, in 0..length (loop, wrap) or 0..2*length (pingpong)
  Mode mode_ = Mode::Loop;
};

}  // namespace hw
