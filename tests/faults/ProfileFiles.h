#pragma once
// Profile files for the fault tests: a temporary folder, the garage's keys read through the store
// as the game would read them, and SQLite's own check of the file.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/ProfileStore.h"
#include "platform/store/SqliteProfileStore.h"
#include "profile/ProfileKeys.h"

namespace hw::test {

class ProfileDir {
 public:
  ProfileDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "haulway-faults-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ProfileDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ProfileDir(const ProfileDir&) = delete;
  ProfileDir& operator=(const ProfileDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Empties the folder: the next profile opened in it is a new player's.
  void RemoveProfiles() {
    for (auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
  }

 private:
  std::filesystem::path path_;
};

inline bool IsFloatKey(const std::string& key) {
  for (const char* end : {"_speed", "_acceleration", "_brakes"})
    if (key.size() > std::char_traits<char>::length(end) &&
        key.compare(key.size() - std::char_traits<char>::length(end), std::string::npos, end) == 0)
      return true;
  return false;
}

// The value as text, floats to the last bit, so two reads compare as strings.
inline std::string FormatValue(const ProfileStore& store, const std::string& key) {
  if (!IsFloatKey(key)) return std::to_string(store.GetInt(key, 0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(store.GetFloat(key, 0.f)));
  return buf;
}

// Every key the garage reads or writes for `trucks` trucks.
inline std::vector<std::string> GarageKeys(int trucks) {
  std::vector<std::string> all = {std::string(keys::kCoins), std::string(keys::kFirstRun),
                                  std::string(keys::kSelectedLevel)};
  for (int i = 0; i < trucks; ++i)
    for (std::string k : {keys::VehicleUnlocked(i), keys::VehicleSpeed(i), keys::VehicleAcceleration(i),
                          keys::VehicleBrakes(i), keys::VehicleSpeedPrice(i), keys::VehicleAccelerationPrice(i),
                          keys::VehicleBrakesPrice(i), keys::VehicleAccelerationUpgraded(i)})
      all.push_back(k);
  return all;
}

using Values = std::map<std::string, std::string>;

// Every key a player's progress is made of: the garage's, the levels' awards and reach, the social
// rewards', and what else the fault tests write.
inline std::vector<std::string> ProgressKeys(int trucks, int levels = 15) {
  std::vector<std::string> all = GarageKeys(trucks);
  all.push_back(std::string(keys::kLevelCurrentReach));
  for (int n = 0; n < levels; ++n) all.push_back(keys::LevelAwarded(n));
  for (const char* network : {"facebook", "youtube", "twitter", "instagram"}) all.push_back(keys::SocialBonus(network));
  all.push_back("test_grant");
  return all;
}

inline Values ReadValues(const ProfileStore& store, int trucks) {
  Values values;
  for (const std::string& k : ProgressKeys(trucks)) values[k] = FormatValue(store, k);
  return values;
}

// Opens the profile as the game does (taking up a journal a killed game left) and reads it.
inline std::map<std::string, std::string> ReadGarageKeys(const std::filesystem::path& file, int trucks) {
  SqliteProfileStore store(file);
  if (!store.movedAside().empty()) throw std::runtime_error("the profile was found broken and moved aside");
  std::map<std::string, std::string> values;
  for (const std::string& k : GarageKeys(trucks)) values[k] = FormatValue(store, k);
  return values;
}

// SQLite's full check of the file: "ok", or what it found.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    result = std::string("cannot open: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        result += (result.empty() ? "" : "; ") + std::string(t ? t : "NULL");
      }
    }
    if (result.empty()) result = std::string("no answer: ") + sqlite3_errmsg(db);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace hw::test
