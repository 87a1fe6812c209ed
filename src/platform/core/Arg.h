#pragma once
// The one argument an operation called by name may take: none, a string, a number, an object or a component.
#include <string>

#include "platform/core/Object.h"

namespace hw {

class GameObject;
class Component;

struct Arg {
  enum class Kind { None, String, Number, Object, Component };
  Kind kind = Kind::None;
  std::string text;
  double number = 0.0;
  Ref<GameObject> object;
  Ref<Component> component;

  static Arg None() { return {}; }
  static Arg String(std::string s) {
    Arg a;
    a.kind = Kind::String;
    a.text = std::move(s);
    return a;
  }
  static Arg Number(double n) {
    Arg a;
    a.kind = Kind::Number;
    a.number = n;
    return a;
  }
  static Arg Of(GameObject* o);
  static Arg Of(Component* c);
  std::string Describe() const;
};

}  // namespace hw
