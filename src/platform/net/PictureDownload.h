#pragma once
// A picture fetched over HTTP in the background and looked at from the main loop: start it, then
// check its state once per frame until it is no longer pending.
//
//   auto download = PictureDownload::Start(url, limits, decode);
//   while (download->pending()) co_await NextFrame();
//   if (download->failed()) Debug::Log("WWW Error: " + download->error());
//   else ... use what `decode` made of download->bytes() ...
//
// Only http:// and https:// addresses are fetched; anything else fails at once. A redirect is
// followed only to the address's own scheme, host and port: the server may move a picture, not
// send the game to another machine. An error status of the server is a failure ("The requested
// URL returned error: 404"), and so are a server that takes too long and a body beyond the size
// cap. Nothing here throws or crashes on what the server sends.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hw {

struct DownloadLimits {
  std::chrono::milliseconds connectTimeout{10000};  // to reach the server
  std::chrono::milliseconds timeout{30000};         // the whole transfer, connecting and redirects included
  size_t maxBytes = 8u << 20;                       // a larger body is refused
  int maxRedirects = 5;
};

class PictureDownload {
 public:
  enum class State { Pending, Done, Failed };
  // Work on the whole body, run on the download's own thread so the main loop never pays for it
  // (checking and decoding the picture). Returns an error text, empty when the body is usable.
  using BodyCheck = std::function<std::string(const std::vector<std::uint8_t>& body)>;

  static std::unique_ptr<PictureDownload> Start(std::string url, DownloadLimits limits = {}, BodyCheck check = {});

  // Cancels a transfer still running and returns at once, without waiting for the server or for a
  // body check under way: the download's thread is woken, stops, and is joined later (at the
  // latest when the program ends).
  ~PictureDownload();
  PictureDownload(const PictureDownload&) = delete;
  PictureDownload& operator=(const PictureDownload&) = delete;

  State state() const;
  bool pending() const { return state() == State::Pending; }
  bool done() const { return state() == State::Done; }
  bool failed() const { return state() == State::Failed; }

  // The body, once done; empty before.
  const std::vector<std::uint8_t>& bytes() const;
  // The error text, once failed; empty before.
  const std::string& error() const;
  const std::string& url() const;

  // Blocks until finished or `limit` has passed; true when finished. For tools and tests: the
  // game polls instead.
  bool WaitFinished(std::chrono::milliseconds limit) const;

  struct Shared;  // what the download's thread and its owner share (in the source file)

 private:
  explicit PictureDownload(std::shared_ptr<Shared> shared);
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace hw
