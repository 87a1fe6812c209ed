#pragma once
namespace hw {
class TypeRegistry;
// Registers every component type of the engine and the game; the one list of them all.
void RegisterAllComponents(TypeRegistry& registry);
}  // namespace hw
