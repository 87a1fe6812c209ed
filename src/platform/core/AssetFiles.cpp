/*
 * Reads one asset whole into memory behind a chain of checks. Read judges the spelling of the path
 * first, then, where the source lies on the file system, the kind of entry it names, and only then
 * gets a stream from the virtual Open and copies it chunk by chunk up to the cap. The first check
 * that fails ends the read with a message and an empty buffer. FolderAssetFiles supplies a stream
 * over a C FILE.
 */
#include "platform/core/AssetFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hw {

namespace {

// Why the file system entry at `full` cannot be read as an asset; empty when it is a regular file.
std::string KindProblem(const std::string& full) {
  std::error_code ec;
  const auto status = std::filesystem::status(full, ec);  // follows links to what they name
  // Any failed query ends here, not just a missing entry, so a path that may not be looked up gets
  // the same message.
  if (ec || !std::filesystem::exists(status)) return "no such file";
  switch (status.type()) {
    case std::filesystem::file_type::regular: return {};
    case std::filesystem::file_type::directory: return "a directory, not a file";
    case std::filesystem::file_type::fifo: return "a pipe, not a file";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return "a device, not a file";
    case std::filesystem::file_type::socket: return "a socket, not a file";
    default: return "not a regular file";
  }
}

class StdioStream final : public AssetFiles::Stream {
 public:
  explicit StdioStream(std::FILE* f) : f_(f) {}
  // The stream owns the file and needs it non-null, which is why Open returns early when fopen
  // fails.
  ~StdioStream() override { std::fclose(f_); }
  bool ReadSome(char* into, size_t size, size_t& got, std::string& error) override {
    got = std::fread(into, 1, size, f_);
    // fread gives 0 both at the end and on an error, and ferror tells them apart. Bytes that came
    // in before an error are still handed over first.
    if (got == 0 && std::ferror(f_)) {
      error = "read error";
      return false;
    }
    return true;
  }

 private:
  std::FILE* f_;
};

}  // namespace

std::string AssetPathProblem(std::string_view path) {
  if (path.empty()) return "an empty path";
  if (path.front() == '/') return "an absolute path; asset paths are relative to the assets folder";
  if (path.find('\\') != std::string_view::npos) return "a '\\' in the path; asset paths use '/'";
  // fopen sees the path as a C string and would stop at the NUL, opening a different name from the
  // one checked.
  if (path.find('\0') != std::string_view::npos) return "a NUL character in the path";
  size_t start = 0;
  // The bound includes size() so that a trailing '/' is caught: for "a/" the second pass starts at
  // 2 and finds an empty part. For "a/b" start ends at 4, past the size of 3.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return "a '..' in the path; assets stay inside the assets folder";
    if (part.empty() || part == ".") return "an empty or '.' part in the path";
    start = end + 1;
  }
  return {};
}

std::string AssetFiles::Describe(std::string_view path) const {
  // Joining with an empty root would put a '/' in front and make the path absolute.
  if (root_.empty()) return std::string(path);
  return root_ + "/" + std::string(path);
}

bool AssetFiles::Read(std::string_view path, std::string& bytes, std::string& error, size_t maxBytes) const {
  bytes.clear();
  const std::string full = Describe(path);
  if (std::string problem = AssetPathProblem(path); !problem.empty()) {
    error = "'" + std::string(path) + "' is refused: " + problem;
    return false;
  }
  if (OnFileSystem(full)) {
    if (std::string problem = KindProblem(full); !problem.empty()) {
      error = full + ": " + problem;
      return false;
    }
  }
  std::string why;
  std::unique_ptr<Stream> in = Open(full, why);
  if (!in) {
    error = full + ": cannot open: " + why;
    return false;
  }
  // Counted as read, never taken from a size the file reports: one byte past the cap is enough
  // to refuse it.
  char chunk[64 * 1024];
  for (;;) {
    size_t got = 0;
    if (!in->ReadSome(chunk, sizeof chunk, got, why)) {
      error = full + ": " + why;
      bytes.clear();
      return false;
    }
    if (got == 0) return true;
    // bytes never grows past maxBytes, so the subtraction cannot wrap, while adding got to the
    // size could overflow under a huge cap. With a cap of 100000, a first chunk of 65536 leaves
    // 34464, so a second one of 40000 is refused.
    if (got > maxBytes - bytes.size()) {
      error = full + ": larger than " +
              (maxBytes >= (size_t{1} << 20) ? std::to_string(maxBytes >> 20) + " MiB" : std::to_string(maxBytes) + " bytes");
      bytes.clear();
      return false;
    }
    bytes.append(chunk, got);
  }
}

std::unique_ptr<AssetFiles::Stream> FolderAssetFiles::Open(const std::string& full, std::string& error) const {
  std::FILE* f = std::fopen(full.c_str(), "rb");
  if (!f) {
    // errno is read at once, before another library call can change it.
    error = std::generic_category().message(errno);
    return nullptr;
  }
  return std::make_unique<StdioStream>(f);
}

}  // namespace hw
