#include "platform/net/PictureDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <utility>

namespace hw {

namespace {

const std::vector<std::uint8_t> kNoBytes;
const std::string kNoError;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The scheme before "://", lowercased; empty when there is none.
std::string SchemeOf(const std::string& url) {
  const size_t end = url.find("://");
  return end == std::string::npos ? std::string() : Lower(url.substr(0, end));
}

// Scheme, host and port of an address ("https", "example.com", "443"); false when it has none.
bool OriginOf(const std::string& url, std::string& origin) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  std::string parts[3];
  const CURLUPart which[3] = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
  for (int i = 0; ok && i < 3; ++i) {
    char* part = nullptr;
    ok = curl_url_get(u, which[i], &part, which[i] == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) == CURLUE_OK && part;
    if (part) parts[i] = Lower(part);
    curl_free(part);
  }
  curl_url_cleanup(u);
  if (ok) origin = parts[0] + "://" + parts[1] + ":" + parts[2];
  return ok;
}

}  // namespace

struct PictureDownload::Shared {
  Shared(std::string u, DownloadLimits l, BodyCheck c) : url(std::move(u)), limits(l), check(std::move(c)) {}
  ~Shared() {
    if (multi) curl_multi_cleanup(multi);
  }

  const std::string url;
  const DownloadLimits limits;
  const BodyCheck check;
  // Written by the worker only while pending; read by others only after state says finished.
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool tooLarge = false;

  std::atomic<State> state{State::Pending};
  std::atomic<bool> cancel{false};
  std::atomic<bool> threadDone{false};  // the worker has nothing left to do but return
  CURLM* multi = nullptr;               // the worker's transfer; woken from other threads to cancel
  mutable std::mutex mutex;
  mutable std::condition_variable finished;

  void Finish(State to, std::string why) {
    if (to == State::Failed) {
      bytes.clear();
      error = why.empty() ? "download failed" : std::move(why);
    }
    {
      std::lock_guard lock(mutex);
      state.store(to, std::memory_order_release);
    }
    finished.notify_all();
  }

  void Run();
  // One request, redirects not followed: fills `redirect` with the address of a 3xx answer.
  // Returns false with `why` set when the request failed.
  bool Fetch(const std::string& address, std::chrono::steady_clock::time_point deadline, std::string& redirect,
             std::string& why);

  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto* s = static_cast<Shared*>(self);
    const size_t n = size * count;
    if (s->bytes.size() + n > s->limits.maxBytes) {
      s->tooLarge = true;
      return 0;  // aborts the transfer
    }
    s->bytes.insert(s->bytes.end(), data, data + n);
    return n;
  }
};

namespace {

// Threads of downloads dropped while still running. They were told to stop and will soon; each is
// joined once it has finished (checked whenever a download starts or is dropped), and any left
// when the program ends are joined then, before libcurl's own clean-up.
class Leftovers {
 public:
  static Leftovers& Get() {
    static Leftovers leftovers;
    return leftovers;
  }
  void Adopt(std::thread thread, std::shared_ptr<PictureDownload::Shared> shared) {
    std::lock_guard lock(mutex_);
    JoinFinished();
    threads_.push_back({std::move(thread), std::move(shared)});
  }
  void Tidy() {
    std::lock_guard lock(mutex_);
    JoinFinished();
  }
  ~Leftovers() {
    for (auto& t : threads_)
      if (t.thread.joinable()) t.thread.join();
  }

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<PictureDownload::Shared> shared;
  };
  void JoinFinished() {
    threads_.remove_if([](Entry& e) {
      if (!e.shared->threadDone.load()) return false;
      e.thread.join();  // it is returning: this takes no time
      return true;
    });
  }
  std::mutex mutex_;
  std::list<Entry> threads_;
};

}  // namespace

std::unique_ptr<PictureDownload> PictureDownload::Start(std::string url, DownloadLimits limits, BodyCheck check) {
  // libcurl (and the TLS library under it) is set up on the main thread, before the leftovers
  // list exists, so the threads are joined before that library is taken down at exit.
  InitCurlOnce();
  Leftovers::Get().Tidy();
  auto shared = std::make_shared<Shared>(std::move(url), limits, std::move(check));
  std::unique_ptr<PictureDownload> d(new PictureDownload(shared));
  const std::string scheme = SchemeOf(shared->url);
  if (scheme != "http" && scheme != "https") {
    // Only web addresses: a file:// or other address must not read the device.
    shared->Finish(State::Failed, "not an http or https address: " + shared->url);
    return d;
  }
  shared->multi = curl_multi_init();
  if (!shared->multi) {
    shared->Finish(State::Failed, "cannot start a download");
    return d;
  }
  d->worker_ = std::thread([shared] {
    shared->Run();
    shared->threadDone.store(true);
  });
  return d;
}

PictureDownload::PictureDownload(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

PictureDownload::~PictureDownload() {
  shared_->cancel.store(true);
  if (shared_->multi) curl_multi_wakeup(shared_->multi);
  if (!worker_.joinable()) return;
  if (shared_->threadDone.load())
    worker_.join();
  else
    Leftovers::Get().Adopt(std::move(worker_), shared_);
}

PictureDownload::State PictureDownload::state() const { return shared_->state.load(std::memory_order_acquire); }

const std::vector<std::uint8_t>& PictureDownload::bytes() const { return done() ? shared_->bytes : kNoBytes; }

const std::string& PictureDownload::error() const { return failed() ? shared_->error : kNoError; }

const std::string& PictureDownload::url() const { return shared_->url; }

bool PictureDownload::WaitFinished(std::chrono::milliseconds limit) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->finished.wait_for(lock, limit, [this] { return !pending(); });
}

void PictureDownload::Shared::Run() {
  const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
  std::string origin;
  if (!OriginOf(url, origin)) {
    Finish(State::Failed, "not a usable address: " + url);
    return;
  }
  std::string address = url;
  for (int hop = 0;; ++hop) {
    std::string redirect, why;
    if (!Fetch(address, deadline, redirect, why)) {
      Finish(State::Failed, std::move(why));
      return;
    }
    if (redirect.empty()) break;
    std::string to;
    if (!OriginOf(redirect, to) || to != origin) {
      Finish(State::Failed, "redirected away from the server, to " + redirect);
      return;
    }
    if (hop >= limits.maxRedirects) {
      Finish(State::Failed, "more than " + std::to_string(limits.maxRedirects) + " redirects");
      return;
    }
    bytes.clear();  // the body of the redirect itself
    address = redirect;
  }
  if (check) {
    std::string why;
    try {
      why = check(bytes);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (cancel.load()) why = "download cancelled";
    if (!why.empty()) {
      Finish(State::Failed, std::move(why));
      return;
    }
  }
  Finish(State::Done, {});
}

bool PictureDownload::Shared::Fetch(const std::string& address, std::chrono::steady_clock::time_point deadline,
                                    std::string& redirect, std::string& why) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const long left = static_cast<long>(duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()).count());
  if (left <= 0) {
    why = "Operation timed out after " + std::to_string(limits.timeout.count()) + " milliseconds";
    return false;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    why = "cannot start a download";
    return false;
  }
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // each redirect is checked here first
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);     // an error status is a failure, not a body
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);        // we are not the main thread
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);    // closed when done, not kept for a next time
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(left, static_cast<long>(limits.connectTimeout.count())));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Haulway");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Shared::OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);

  CURLcode rc = CURLE_FAILED_INIT;
  bool transferred = false;
  if (curl_multi_add_handle(multi, curl) == CURLM_OK) {
    int running = 1;
    while (running > 0 && !cancel.load()) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      // Sleeps until the socket has news, a second passes, or the owner wakes it to cancel.
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) {
        rc = msg->data.result;
        transferred = true;
      }
    curl_multi_remove_handle(multi, curl);
  }
  long status = 0;
  char* location = nullptr;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (transferred && rc == CURLE_OK && status >= 300 && status < 400 &&
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
    redirect = location;
  curl_easy_cleanup(curl);

  if (cancel.load()) {
    why = "download cancelled";
    return false;
  }
  if (transferred && rc == CURLE_OK) return true;
  if (tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    why = "the picture is larger than " + std::to_string(limits.maxBytes) + " bytes";
  else
    why = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc));
  return false;
}

}  // namespace hw
