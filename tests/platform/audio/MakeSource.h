#pragma once
// A source on its own object, set up before it wakes, so it does not play on its own.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw::test {

inline AudioSource* MakeSource(Engine& engine, const std::string& clip, bool loop = false) {
  GameObject* o = engine.CreateObject("Source");
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = clip;
  s->loop = loop;
  s->playOnAwake = false;
  o->SetActive(true);
  return s;
}

}  // namespace hw::test
