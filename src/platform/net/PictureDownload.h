#pragma once
// A picture fetched over HTTP in the background and looked at from the main loop: start it, then
// check its state once per frame until it is no longer pending.
//
//   auto download = PictureDownload::Start(url);
//   while (download->pending()) co_await NextFrame();
//   if (download->failed()) Debug::Log("WWW Error: " + download->error());
//   else ... decode download->bytes() ...
//
// Only http:// and https:// addresses are fetched (redirects too); anything else fails at once.
// An error status of the server is a failure ("The requested URL returned error: 404"), and so are
// a server that takes too long and a body beyond the size cap. Nothing here throws or crashes on
// what the server sends; the bytes are handed over as received, decoding is the caller's.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hw {

struct DownloadLimits {
  std::chrono::milliseconds connectTimeout{10000};  // to reach the server
  std::chrono::milliseconds timeout{30000};         // the whole transfer, connecting included
  size_t maxBytes = 8u << 20;                       // a larger body is refused
};

class PictureDownload {
 public:
  enum class State { Pending, Done, Failed };

  static std::unique_ptr<PictureDownload> Start(std::string url, DownloadLimits limits = {});

  // Stops a transfer still running and waits for its thread (promptly: the transfer is aborted).
  ~PictureDownload();
  PictureDownload(const PictureDownload&) = delete;
  PictureDownload& operator=(const PictureDownload&) = delete;

  State state() const { return state_.load(std::memory_order_acquire); }
  bool pending() const { return state() == State::Pending; }
  bool done() const { return state() == State::Done; }
  bool failed() const { return state() == State::Failed; }

  // The body, once done; empty before.
  const std::vector<std::uint8_t>& bytes() const;
  // The error text, once failed; empty before.
  const std::string& error() const;
  const std::string& url() const { return url_; }

  // Blocks until finished or `limit` has passed; true when finished. For tools and tests: the
  // game polls instead.
  bool WaitFinished(std::chrono::milliseconds limit) const;

 private:
  PictureDownload(std::string url, DownloadLimits limits);
  void Run();
  void Finish(State state, std::string error);
  friend struct PictureDownloadCallbacks;  // libcurl's callbacks, in the source file

  const std::string url_;
  const DownloadLimits limits_;
  // Written by the worker only while pending; read by others only after state() says finished.
  std::vector<std::uint8_t> bytes_;
  std::string error_;
  bool tooLarge_ = false;

  std::atomic<State> state_{State::Pending};
  std::atomic<bool> cancel_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  std::thread worker_;
};

}  // namespace hw
