#pragma once
// The object tags the game's scenes and code share, one name each.
namespace hw::tags {

inline constexpr const char* kPlayer = "Player";  // the player's truck: its body and its colliders
inline constexpr const char* kCargo = "cargo";    // the load on the truck's bed
inline constexpr const char* kWater = "water";    // a lake's surface trigger
inline constexpr const char* kTraffic = "traffic";                // a traffic car that pays a close pass
inline constexpr const char* kTrafficPaid = "traffic_awarded";    // a traffic car whose close pass was paid

}  // namespace hw::tags
