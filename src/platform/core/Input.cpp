#include "platform/core/Input.h"

#include <array>

namespace hw {
namespace {
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",   "A",      "B",         "C",          "D",           "E",       "F",         "G",        "H",
    "I",      "J",      "K",         "L",          "M",           "N",       "O",         "P",        "Q",
    "R",      "S",      "T",         "U",          "V",           "W",       "X",         "Y",        "Z",
    "0",      "1",      "2",         "3",          "4",           "5",       "6",         "7",        "8",
    "9",      "Space",  "Return",    "Escape",     "Backspace",   "Tab",     "Up",        "Down",     "Left",
    "Right",  "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1", "F2",
    "F3",     "F4",     "F5",        "F6",         "F7",          "F8",      "F9",        "F10",      "F11",
    "F12"};
static_assert(kNames.back() == "F12", "one name per key");
}  // namespace

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

void Input::BeginFrame(InputSnapshot next) {
  prev_ = std::move(cur_);
  cur_ = std::move(next);
}

float Input::GetAxis(std::string_view name) const {
  if (auto it = cur_.axes.find(name); it != cur_.axes.end()) return it->second;
  if (name == "Mouse X") return mouseDelta().x * 0.1f;
  if (name == "Mouse Y") return mouseDelta().y * 0.1f;
  return 0.f;
}

}  // namespace hw
