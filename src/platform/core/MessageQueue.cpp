/*
 * Calls operations by name on scene objects. Send only appends to the queue under the lock;
 * DeliverQueued empties it and passes each message to Deliver, which looks up the object and
 * component and invokes the operation through CallGame. Names are resolved at delivery, so a
 * message may be sent before its target exists.
 */
#include "platform/core/MessageQueue.h"

#include <vector>

#include <fmt/format.h>

#include "platform/core/CallGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneGraph.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

void MessageQueue::Send(std::string objectName, std::string operation, Arg arg) {
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(objectName), std::move(operation), std::move(arg)});
}

void MessageQueue::DeliverQueued(const SceneGraph& graph) {
  std::vector<Message> batch;  // makes nothing until there is something to take
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    // Swapping under the lock and delivering outside it lets an operation call Send without a
    // deadlock.
    batch.swap(queue_);
  }
  for (auto& m : batch) Deliver(graph, m.object, m.operation, m.arg);
}

bool MessageQueue::Deliver(const SceneGraph& graph, const std::string& objectName, const std::string& operation,
                           const Arg& arg) {
  GameObject* target = graph.FindActiveByName(objectName);
  if (!target) {
    Debug::LogWarning(fmt::format("message {} dropped: no active object named '{}'", operation, objectName));
    return false;
  }
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->type()) continue;
    if (const OpInfo* op = c->type()->FindOp(operation)) {
      bool ok = false;
      // A false from CallGame ends the delivery with no further warning here; ok is the
      // operation's own answer.
      if (!CallGame(c, operation.c_str(), [&] { ok = op->invoke(*c, arg); })) return false;
      if (!ok)
        Debug::LogWarning(fmt::format("message {} to '{}' dropped: unusable argument {}", operation, objectName,
                                      arg.Describe()));
      // A refused argument also ends the search, so later components with the same operation are
      // not tried.
      return ok;
    }
  }
  Debug::LogWarning(fmt::format("message {} dropped: '{}' has no component with that operation", operation,
                                objectName));
  return false;
}

}  // namespace hw
