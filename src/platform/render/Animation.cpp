/*
 * Plays keyframed clips on a game object and its children, and converts clips to and from JSON.
 * Reading sorts each track's keys by time, and both the interpolation and the clip length depend
 * on that order. PlayClip picks a clip and applies its start at once; from then on Update adds the
 * frame's time and hands the sum to Animation::Sample, which writes each track's value to its
 * target. A clip that does not loop ends itself there after its last pose.
 */
#include "platform/render/Animation.h"

#include <algorithm>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Tintable.h"

namespace hw {

// Clamps outside the key range and interpolates inside it. With keys at 0.1 and 0.3, t = 0.2 gives
// f = 0.5, halfway between the two values. Rotations are blended per Euler angle too, so 350 to 10
// degrees turns back through 180.
Vec4 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return Vec4(0.f);
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  // The first key later than t. The two clamps above guarantee that it exists and has a
  // predecessor; where keys share a time inside the range, the last of them is the start.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
  const auto& b = *it;
  const auto& a = *(it - 1);
  float span = b.first - a.first;
  float f = span > 0 ? (t - a.first) / span : 1.f;
  return a.second + (b.second - a.second) * f;
}

// Takes the last key of each track as its latest, which holds only while the keys are sorted.
float AnimationClip::length() const {
  float l = 0.f;
  for (auto& tr : tracks)
    if (!tr.keys.empty()) l = std::max(l, tr.keys.back().first);
  return l;
}

template <>
struct FieldTraits<AnimationClip> {
  static void Read(const nlohmann::json& j, AnimationClip& out, FieldReader&) {
    if (!j.is_object()) FieldReader::Fail("expected a clip {\"name\", \"loop\", \"tracks\"}");
    for (auto& [k, v] : j.items())
      if (k != "name" && k != "loop" && k != "tracks") FieldReader::Fail("clip: unknown key '" + k + "'");
    out.name = j.value("name", std::string());
    out.loop = j.value("loop", false);
    out.tracks.clear();
    if (!j.contains("tracks")) return;
    if (!j["tracks"].is_array()) FieldReader::Fail("clip '" + out.name + "': tracks must be an array");
    for (auto& tj : j["tracks"]) {
      AnimationTrack tr;
      std::string prop = tj.value("property", std::string());
      size_t n = 3;
      if (prop == "position") tr.property = AnimationTrack::Property::Position;
      else if (prop == "rotation") tr.property = AnimationTrack::Property::Rotation;
      else if (prop == "scale") tr.property = AnimationTrack::Property::Scale;
      else if (prop == "color") tr.property = AnimationTrack::Property::Color, n = 4;
      else if (prop == "alpha") tr.property = AnimationTrack::Property::Alpha, n = 1;
      else FieldReader::Fail("clip '" + out.name + "': unknown property '" + prop + "'");
      tr.path = tj.value("path", std::string());
      if (!tj.contains("keys") || !tj["keys"].is_array()) FieldReader::Fail("clip '" + out.name + "': a track needs keys");
      for (auto& kj : tj["keys"]) {
        // One time plus n values: a color key has 5 numbers, an alpha key 2.
        if (!kj.is_array() || kj.size() != n + 1)
          FieldReader::Fail("clip '" + out.name + "': each " + prop + " key is [time, " + std::to_string(n) + " values]");
        for (auto& e : kj)
          if (!e.is_number()) FieldReader::Fail("clip '" + out.name + "': key values must be numbers");
        // Components the property does not use stay zero; an alpha value lands in x, where
        // Animation::Sample reads it.
        Vec4 v(0.f);
        for (size_t i = 0; i < n; ++i) v[static_cast<int>(i)] = kj[i + 1].get<float>();
        tr.keys.emplace_back(kj[0].get<float>(), v);
      }
      // Stable, so keys that share a time keep their written order and can make a sudden jump.
      std::stable_sort(tr.keys.begin(), tr.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
      out.tracks.push_back(std::move(tr));
    }
  }
  static void Copy(const AnimationClip& s, AnimationClip& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const AnimationClip& c) {
    nlohmann::json tracks = nlohmann::json::array();
    // Indexed by the Property value: the order must match the enum.
    static const char* names[] = {"position", "rotation", "scale", "color", "alpha"};
    for (auto& tr : c.tracks) {
      size_t n = tr.property == AnimationTrack::Property::Color ? 4 : tr.property == AnimationTrack::Property::Alpha ? 1 : 3;
      nlohmann::json keys = nlohmann::json::array();
      for (auto& [t, v] : tr.keys) {
        nlohmann::json k = {t};
        for (size_t i = 0; i < n; ++i) k.push_back(v[static_cast<int>(i)]);
        keys.push_back(k);
      }
      tracks.push_back({{"property", names[static_cast<int>(tr.property)]}, {"path", tr.path}, {"keys", keys}});
    }
    return {{"name", c.name}, {"loop", c.loop}, {"tracks", tracks}};
  }
};

void Animation::Play() {
  if (clips.empty()) return;
  if (!defaultClip.empty() && PlayClip(defaultClip)) return;
  PlayClip(clips.front().name);
}

bool Animation::PlayClip(const std::string& name) {
  for (auto& c : clips)
    if (c.name == name) {
      // Points into clips, so that vector must not be changed while a clip plays.
      playing_ = &c;
      Sample(0.f);
      return true;
    }
  return false;
}

void Animation::Stop() { playing_ = nullptr; }

void Animation::Sample(float seconds) {
  if (!playing_) return;
  const AnimationClip& clip = *playing_;
  float len = clip.length();
  t_ = seconds;
  // A looping clip of length 1 is sampled at 0.5 when seconds is 2.5; one that does not loop holds
  // at 1. A length of zero must not reach fmod, which would give NaN.
  float at = clip.loop && len > 0 ? std::fmod(seconds, len) : std::min(seconds, len);
  for (auto& tr : clip.tracks) {
    GameObject* target = tr.path.empty() ? gameObject() : gameObject()->Find(tr.path);
    if (!target) continue;
    Vec4 v = tr.Sample(at);
    Transform& t = target->transform();
    switch (tr.property) {
      case AnimationTrack::Property::Position: t.SetLocalPosition(Vec3(v)); break;
      case AnimationTrack::Property::Rotation: t.SetLocalEulerAngles(Vec3(v)); break;
      case AnimationTrack::Property::Scale: t.SetLocalScale(Vec3(v)); break;
      case AnimationTrack::Property::Color:
      case AnimationTrack::Property::Alpha:
        for (auto& c : target->components()) {
          if (!c->IsAlive()) continue;
          if (auto* tint = dynamic_cast<Tintable*>(c.get())) {
            Vec4 col = tint->tint();
            if (tr.property == AnimationTrack::Property::Color)
              col = v;
            else
              col.a = v.x;
            tint->SetTint(col);
          }
        }
        break;
    }
  }
  // Checked after the tracks are applied, so the final pose is reached even when a frame
  // overshoots the end. A clip of length zero without loop ends within PlayClip, which still
  // returns true.
  if (!clip.loop && seconds >= len) playing_ = nullptr;
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::Update() {
  if (!playing_) return;
  float dt = unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
  Sample(t_ + dt);
}

void Animation::Describe(TypeBuilder& t) {
  t.Field("clips", &Animation::clips)
      .Field("defaultClip", &Animation::defaultClip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("unscaledTime", &Animation::unscaledTime)
      .Op("Play", &Animation::Play)
      .Op("PlayClip", &Animation::PlayClipOp)
      .Op("Stop", &Animation::Stop);
}

}  // namespace hw
