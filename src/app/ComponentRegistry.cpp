#include "app/ComponentRegistry.h"

#include "platform/core/TypeRegistry.h"

namespace hw {

void RegisterAllComponents(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace hw
