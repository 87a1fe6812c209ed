#pragma once
// Keyframed clips: position, rotation (Euler degrees), scale of the object or a child, and the
// colour or alpha of what it draws (a mesh, a UI text or image). Keys are interpolated linearly.
// The default clip plays when the object wakes, as the bonus pop-up does.
//
// In a scene file:
//   "clips": [{"name": "pop", "loop": false, "tracks": [
//       {"property": "scale", "path": "", "keys": [[0, 0.5, 0.5, 1], [0.2, 1.2, 1.2, 1], [0.3, 1, 1, 1]]},
//       {"property": "alpha", "keys": [[0, 0], [0.1, 1]]}]}]
// Each key is [time in seconds, values...]: 3 values for position/rotation/scale, 4 for color, 1 for alpha.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

struct AnimationTrack {
  enum class Property { Position, Rotation, Scale, Color, Alpha };
  Property property = Property::Scale;
  std::string path;  // child path from the animated object; empty: the object itself
  std::vector<std::pair<float, Vec4>> keys;
  Vec4 Sample(float t) const;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  float length() const;
};

class Animation : public Component {
 public:
  // Scene-set.
  std::vector<AnimationClip> clips;
  std::string defaultClip;        // empty: the first clip
  bool playAutomatically = true;  // play the default clip on wake and on every enable
  bool unscaledTime = false;      // run on real time, unaffected by the time scale

  void Play();                            // the default clip from its start
  bool PlayClip(const std::string& name);  // false when there is no such clip
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  float clipTime() const { return t_; }
  // Applies the playing clip at `seconds` (tests, and the frame update).
  void Sample(float seconds);

  void OnEnable() override;
  void Update() override;
  static void Describe(TypeBuilder& t);

 private:
  void PlayClipOp(std::string name) { PlayClip(name); }
  const AnimationClip* playing_ = nullptr;
  float t_ = 0.f;
};

}  // namespace hw

