/*
 * Turns raw device state into the input the game reads each frame. Touch events are first folded
 * into a list by RecordTouch, with AgeTouches run between frames. BeginFrame then takes a whole
 * snapshot, keeps the one before it for comparison, blends the pad into the named axes and derives
 * the primary pointer and the combined pointer list. FindPointer and GetAxis answer from that
 * state until the next BeginFrame.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hw {
namespace {
// The position in this table is the key's enum value, so the order must match Key exactly.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",   "A",      "B",         "C",          "D",           "E",       "F",         "G",        "H",
    "I",      "J",      "K",         "L",          "M",           "N",       "O",         "P",        "Q",
    "R",      "S",      "T",         "U",          "V",           "W",       "X",         "Y",        "Z",
    "0",      "1",      "2",         "3",          "4",           "5",       "6",         "7",        "8",
    "9",      "Space",  "Return",    "Escape",     "Backspace",   "Tab",     "Up",        "Down",     "Left",
    "Right",  "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1", "F2",
    "F3",     "F4",     "F5",        "F6",         "F7",          "F8",      "F9",        "F10",      "F11",
    "F12"};
// A missing name would leave an empty last entry and fail here; two swapped names would not be
// noticed.
static_assert(kNames.back() == "F12", "one name per key");

constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "a",          "b",           "x",            "y",    "back",   "guide",  "start",  "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {"leftx",  "lefty",       "rightx",
                                                                       "righty", "lefttrigger", "righttrigger"};

template <class Enum, size_t N>
Enum FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  // An unknown name yields the count, one past the last valid value, so check it before using it
  // as an index.
  return static_cast<Enum>(N);
}

// The one of two readings pushed further from rest.
float Furthest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }
}  // namespace

PadButton PadButtonFromName(std::string_view name) { return FromName<PadButton>(kPadButtonNames, name); }
PadAxis PadAxisFromName(std::string_view name) { return FromName<PadAxis>(kPadAxisNames, name); }

Key KeyFromName(std::string_view name) {
  // Starts at 1 because entry 0 is "None", which is also the answer for an unknown name.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

void AgeTouches(std::vector<Touch>& touches) {
  // An ended touch stays listed until this call, so a frame can see the lift before it goes.
  std::erase_if(touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (auto& t : touches) t.phase = Touch::Phase::Stationary;
}

void RecordTouch(std::vector<Touch>& touches, int id, Vec2 position, Touch::Phase phase) {
  for (auto& t : touches)
    if (t.id == id) {
      t.position = position;
      // A finger that went down this frame stays "began" until the frame has seen it.
      if (t.phase != Touch::Phase::Began || phase == Touch::Phase::Ended) t.phase = phase;
      return;
    }
  if (phase == Touch::Phase::Ended) return;  // lifted without ever going down: nothing to report
  // An id not yet listed starts as Began even if the event reported a move.
  touches.push_back(Touch{id, position, Touch::Phase::Began});
}

void Input::BeginFrame(InputSnapshot next) {
  prev_ = std::move(cur_);
  cur_ = std::move(next);
  if (cur_.pad.connected) {
    const auto& a = cur_.pad.axes;
    // The triggers act as one axis: right 0.75 and left 0.25 give 0.5.
    float trigger = a[static_cast<size_t>(PadAxis::RightTrigger)] - a[static_cast<size_t>(PadAxis::LeftTrigger)];
    float h = Furthest(cur_.axes["Horizontal"], a[static_cast<size_t>(PadAxis::LeftX)]);
    // The strongest push wins rather than the sum: key 1, stick -0.4 and trigger 0.5 give 1. An
    // axis absent from the snapshot counts as 0.
    float v = Furthest(Furthest(cur_.axes["Vertical"], a[static_cast<size_t>(PadAxis::LeftY)]), trigger);
    cur_.axes["Horizontal"] = std::clamp(h, -1.f, 1.f);
    cur_.axes["Vertical"] = std::clamp(v, -1.f, 1.f);
  }
  prevPrimary_ = primary_;
  // The mouse has priority; the first finger still down stands in only when the mouse is not held.
  primary_ = {cur_.pointerHeld, cur_.pointerPosition};
  if (!cur_.pointerHeld)
    for (const Touch& t : cur_.touches)
      if (t.phase != Touch::Phase::Ended) {
        primary_ = {true, t.position};
        break;
      }
  // With nothing held the primary pointer rests where it was last seen.
  if (!primary_.held && prevPrimary_.held && !prev_.pointerHeld) primary_.position = prevPrimary_.position;
  pointers_ = cur_.touches;
  // A click that went down and up between two frames is a press this frame; the pointer is gone
  // the next, which releases it.
  if (cur_.pointerHeld || prev_.pointerHeld || cur_.pointerPressed) {
    // A held mouse reports Moved even when it stays still.
    Touch::Phase phase = !prev_.pointerHeld ? Touch::Phase::Began
                         : !cur_.pointerHeld ? Touch::Phase::Ended
                                             : Touch::Phase::Moved;
    pointers_.push_back(Touch{kMousePointer, cur_.pointerPosition, phase});
  }
}

// The result points into the current list, so don't keep it past the next BeginFrame.
const Touch* Input::FindPointer(int id) const {
  for (const Touch& t : pointers_)
    if (t.id == id) return &t;
  return nullptr;
}

float Input::GetAxis(std::string_view name) const {
  // A value supplied by the snapshot, even 0, takes precedence over the mouse movement below.
  if (auto it = cur_.axes.find(name); it != cur_.axes.end()) return it->second;
  if (name == "Mouse X") return mouseDelta().x * 0.1f;
  if (name == "Mouse Y") return mouseDelta().y * 0.1f;
  return 0.f;
}

bool PadPushed(const PadState& pad) {
  if (pad.pressed.any()) return true;
  // Small stick drift is ignored; exactly 0.5 does not count as a push.
  for (float a : pad.axes)
    if (std::abs(a) > 0.5f) return true;
  return false;
}

}  // namespace hw
