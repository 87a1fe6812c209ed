#pragma once
// The game's data files (scenes, prefabs, pictures, sounds, meshes, fonts), named by paths
// relative to the assets folder: "scenes/Menu.json", "fonts/DejaVuSans.ttf". Every read of them
// goes through here, so a phone can serve them from inside its app package and a desktop from a
// folder.
//
// Reading is confined and bounded:
//   * a path is relative, '/'-separated, and never steps outside the folder (no "..", no leading
//     '/', no '\', no empty or "." parts);
//   * what the path names must be a regular file: a directory, a pipe or a device is refused
//     before anything is read from it;
//   * at most `maxBytes` are taken, counted as they arrive, so a file that says it is small and
//     then keeps going (a pipe, a file in /proc, one that grows) is still cut off.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hw {

// Our largest scene is well under a megabyte and the font under one; a file far beyond that is
// not one of ours.
constexpr size_t kMaxAssetBytes = size_t{64} << 20;

// Empty when `path` may name an asset; otherwise why not.
std::string AssetPathProblem(std::string_view path);

class AssetFiles {
 public:
  virtual ~AssetFiles() = default;

  // Reads the whole file into `bytes`. False with `error` set (it names the file) when the path
  // is refused, the file is missing or not a regular file, cannot be read, or holds more than
  // `maxBytes`.
  bool Read(std::string_view path, std::string& bytes, std::string& error, size_t maxBytes = kMaxAssetBytes) const;
  // The file as messages name it: the folder joined with the path.
  std::string Describe(std::string_view path) const;
  const std::string& root() const { return root_; }

  // An opened file, read in pieces until it reports the end.
  class Stream {
   public:
    virtual ~Stream() = default;
    // Fills up to `size` bytes; 0 at the end. False on a read error, with `error` set.
    virtual bool ReadSome(char* into, size_t size, size_t& got, std::string& error) = 0;
  };

 protected:
  explicit AssetFiles(std::string root) : root_(std::move(root)) {}

  // Opens the file `full` (folder and path joined) after the checks above passed; null with
  // `error` set when it cannot be opened.
  virtual std::unique_ptr<Stream> Open(const std::string& full, std::string& error) const = 0;
  // Whether `full` lies on the file system, where its kind can be asked before it is opened; not
  // so for a file inside a phone's app package, which is always a plain file.
  virtual bool OnFileSystem(const std::string& /*full*/) const { return true; }

 private:
  std::string root_;
};

// A folder on the file system, read with the C library: the desktop's twin of the package
// reader, used by tests and tools and by the engine when it is given no other.
class FolderAssetFiles final : public AssetFiles {
 public:
  explicit FolderAssetFiles(std::string root) : AssetFiles(std::move(root)) {}

 protected:
  std::unique_ptr<Stream> Open(const std::string& full, std::string& error) const override;
};

}  // namespace hw
