#pragma once
// Operations called by name on an object: queued from any thread (the host's calls) and delivered
// in the frame's input phase, or delivered at once on the main thread. The target is the first
// active object of that name and the first of its components whose type has the operation.
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Arg.h"

namespace hw {

class SceneGraph;

class MessageQueue {
 public:
  void Send(std::string objectName, std::string operation, Arg arg);
  // Delivers everything queued so far; what arrives meanwhile waits for the next call.
  void DeliverQueued(const SceneGraph& graph);
  // Returns false when nothing took the call (logged).
  static bool Deliver(const SceneGraph& graph, const std::string& objectName, const std::string& operation,
                      const Arg& arg);

 private:
  struct Message {
    std::string object, operation;
    Arg arg;
  };
  std::mutex mutex_;
  std::vector<Message> queue_;
};

}  // namespace hw
