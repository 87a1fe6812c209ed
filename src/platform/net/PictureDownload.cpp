#include "platform/net/PictureDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace hw {

namespace {

const std::vector<std::uint8_t> kNoBytes;
const std::string kNoError;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme before "://", lowercased; empty when there is none.
std::string SchemeOf(const std::string& url) {
  const size_t end = url.find("://");
  if (end == std::string::npos) return {};
  std::string scheme = url.substr(0, end);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

struct PictureDownloadCallbacks {
  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<PictureDownload*>(self);
    const size_t n = size * count;
    if (d->bytes_.size() + n > d->limits_.maxBytes) {
      d->tooLarge_ = true;
      return 0;  // aborts the transfer
    }
    d->bytes_.insert(d->bytes_.end(), data, data + n);
    return n;
  }

  // Called often during the transfer, also while waiting: the way a cancel reaches curl.
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<PictureDownload*>(self)->cancel_.load() ? 1 : 0;
  }
};

std::unique_ptr<PictureDownload> PictureDownload::Start(std::string url, DownloadLimits limits) {
  std::unique_ptr<PictureDownload> d(new PictureDownload(std::move(url), limits));
  const std::string scheme = SchemeOf(d->url_);
  if (scheme != "http" && scheme != "https") {
    // Only web addresses: a file:// or other address must not read the device.
    d->Finish(State::Failed, "not an http or https address: " + d->url_);
    return d;
  }
  d->worker_ = std::thread([p = d.get()] { p->Run(); });
  return d;
}

PictureDownload::PictureDownload(std::string url, DownloadLimits limits) : url_(std::move(url)), limits_(limits) {}

PictureDownload::~PictureDownload() {
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
}

const std::vector<std::uint8_t>& PictureDownload::bytes() const { return done() ? bytes_ : kNoBytes; }

const std::string& PictureDownload::error() const { return failed() ? error_ : kNoError; }

bool PictureDownload::WaitFinished(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return finished_.wait_for(lock, limit, [this] { return !pending(); });
}

void PictureDownload::Finish(State state, std::string error) {
  if (state == State::Failed) {
    bytes_.clear();
    error_ = error.empty() ? "download failed" : std::move(error);
  }
  {
    std::lock_guard lock(mutex_);
    state_.store(state, std::memory_order_release);
  }
  finished_.notify_all();
}

void PictureDownload::Run() {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) {
    Finish(State::Failed, "cannot start a download");
    return;
  }
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // an error status is a failure, not a body
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);     // we are not the main thread
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Haulway");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &PictureDownloadCallbacks::OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &PictureDownloadCallbacks::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);

  if (rc == CURLE_OK) {
    Finish(State::Done, {});
  } else if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
    Finish(State::Failed, "the picture is larger than " + std::to_string(limits_.maxBytes) + " bytes");
  } else if (cancel_.load()) {
    Finish(State::Failed, "download cancelled");
  } else {
    Finish(State::Failed, errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc)));
  }
}

}  // namespace hw
