#include "app/WindowFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace hw {

namespace {

constexpr int kLeastSide = 16, kMostSide = 8192;  // as --size takes
constexpr int kFarthest = 1 << 20;                // screen coordinates beyond any desktop
constexpr std::uintmax_t kMostBytes = 4096;       // a window file is a few dozen bytes

// The whole number under `key`, or a reason it is not one from `least` to `most`.
std::string ReadWhole(const nlohmann::json& j, const char* key, int least, int most, int& out) {
  auto it = j.find(key);
  if (it == j.end()) return std::string("\"") + key + "\" is missing";
  if (!it->is_number_integer() || *it < least || *it > most)
    return std::string("\"") + key + "\" must be a whole number from " + std::to_string(least) + " to " +
           std::to_string(most);
  out = it->get<int>();
  return {};
}

}  // namespace

std::filesystem::path WindowFileFor(const std::filesystem::path& profile) {
  std::filesystem::path file = profile;
  file.replace_extension(".window.json");
  return file;
}

std::optional<WindowPlace> ReadWindowFile(const std::filesystem::path& file, std::string& warning) {
  warning.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto broken = [&](const std::string& why) {
    warning = file.string() + ": " + why + "; the window opens as on a first run";
    return std::nullopt;
  };
  if (!std::filesystem::is_regular_file(file, ec)) return broken("not a regular file");
  if (std::filesystem::file_size(file, ec) > kMostBytes || ec) return broken("too large for a window file");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return broken("cannot be read");
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return broken("not JSON");
  if (!j.is_object()) return broken("not a JSON object");
  WindowPlace p;
  for (std::string why : {ReadWhole(j, "x", -kFarthest, kFarthest, p.x), ReadWhole(j, "y", -kFarthest, kFarthest, p.y),
                          ReadWhole(j, "width", kLeastSide, kMostSide, p.width),
                          ReadWhole(j, "height", kLeastSide, kMostSide, p.height)})
    if (!why.empty()) return broken(why);
  auto full = j.find("fullscreen");
  if (full == j.end() || !full->is_boolean()) return broken("\"fullscreen\" must be true or false");
  p.fullscreen = full->get<bool>();
  return p;
}

bool WriteWindowFile(const std::filesystem::path& file, const WindowPlace& place, std::string& error) {
  nlohmann::json j = {{"x", place.x},
                      {"y", place.y},
                      {"width", place.width},
                      {"height", place.height},
                      {"fullscreen", place.fullscreen}};
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << j.dump(1) << "\n";
    out.close();
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace hw
