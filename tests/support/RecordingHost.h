#pragma once
// An in-process host activity for tests: records every host operation the game sends, in order.
// Operations listed in `throwing` throw, standing for a failing host method.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/android/HostInterop.h"
#include "platform/android/InProcessInterop.h"

namespace hw::test {

class RecordingHost {
 public:
  std::vector<std::string> calls;  // "name" or "name:arg"
  std::set<std::string> throwing;

  explicit RecordingHost(std::vector<std::string> operations) : interop_(std::make_shared<InProcessInterop>()) {
    InProcessClass& activity = interop_->DefineClass("test.Activity");
    for (auto& op : operations) {
      activity.DefineStatic(op, [this, op] { Record(op); });
      activity.DefineStatic(op, [this, op](const std::string& arg) { Record(op + ":" + arg); });
    }
    interop_->DefineClass("test.Player").SetStaticObject("currentActivity", "test.Activity");
    SetHostInterop(interop_, "test.Player");
  }
  ~RecordingHost() { ClearHostInterop(); }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    std::string name = call.substr(0, call.find(':'));
    if (throwing.count(name)) throw std::runtime_error("host method failed");
  }
  std::shared_ptr<InProcessInterop> interop_;
};

}  // namespace hw::test
