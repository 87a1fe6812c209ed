#pragma once
// Every key of the profile store, in one place. A key with an index is the prefix, the index in
// plain decimal and the suffix: VehicleSpeed(0) is "vehicle_0_speed", LevelAwarded(12) is
// "level_12_awarded". Types and the value an absent key reads as (always 0 / 0.0) are noted.
#include <string>
#include <string_view>

namespace hw::keys {

inline constexpr std::string_view kCoins = "coins";                          // int
inline constexpr std::string_view kFirstRun = "firstrun";                    // int, 1 once initialised
inline constexpr std::string_view kControls = "controls";                    // int, steering scheme
inline constexpr std::string_view kSelectedVehicle = "selected_vehicle";     // int, vehicle index
inline constexpr std::string_view kSelectedLevel = "selected_level";         // int, level index
inline constexpr std::string_view kLevelCurrentReach = "level_current_reach";  // int, furthest unlocked level

// Kept by the minimap in the same store (float). Listed so that no key of ours ever takes the text.
inline constexpr std::string_view kMinimapCameraHeight = "MinimapCameraHeight";

// The game's own keys, beside the ones above; the "haulway_" start keeps them clear of every other
// key. An absent level reads as full volume.
inline constexpr std::string_view kEffectsVolume = "haulway_effects_volume";  // float, 0..1
inline constexpr std::string_view kMusicVolume = "haulway_music_volume";      // float, 0..1
inline constexpr std::string_view kMuted = "haulway_muted";                   // int, 1 = all sound off
inline constexpr std::string_view kGhostHidden = "haulway_ghost_hidden";      // int, 1 = no ghost of the best run
inline constexpr std::string_view kTiltHintShown = "haulway_tilt_hint_shown"; // int, not 0 = the tilt card was shown
// int: 1 = low, 2 = high graphics quality; absent: picked by a timed frame at the first start.
inline constexpr std::string_view kGraphicsQuality = "haulway_graphics_quality";

std::string LevelAwarded(int n);  // "level_<n>_awarded", int: not 0 = bonus paid
std::string Tutorial(int n);      // "tutorial_<n>", int: not 0 = boxes shown
// The game's own, beside "level_<n>_awarded" and written in the same saved change as the finish:
std::string LevelBestMs(int n);   // "haulway_level_<n>_best_ms", int: the best finish in ms; 0 = none
std::string LevelMedal(int n);    // "haulway_level_<n>_medal", int: the best medal, 0 none .. 3 gold

std::string VehicleUnlocked(int i);              // int: owned only when exactly 1
std::string VehicleSpeed(int i);                 // float
std::string VehicleAcceleration(int i);          // float
std::string VehicleBrakes(int i);                // float
std::string VehicleSpeedPrice(int i);            // int
std::string VehicleAccelerationPrice(int i);     // int
std::string VehicleBrakesPrice(int i);           // int
std::string VehicleAccelerationUpgraded(int i);  // int: 1 after any acceleration upgrade

// `network` is the text a social link passes ("facebook" gives "facebook_bonus"), int: 1 = paid.
std::string SocialBonus(std::string_view network);

// The three upgradable stats, for code that treats them alike.
enum class VehicleStat { Speed, Acceleration, Brakes };
std::string VehicleStatKey(int i, VehicleStat stat);
std::string VehicleStatPriceKey(int i, VehicleStat stat);

}  // namespace hw::keys
