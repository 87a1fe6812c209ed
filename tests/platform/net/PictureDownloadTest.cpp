// Downloads against a server of our own on 127.0.0.1.
#include "platform/net/PictureDownload.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace hw {
namespace {

using namespace std::chrono_literals;

// The length is passed because the data holds zero bytes; built from the bare literal, the string
// would end at the first of them.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR-and-more", 25);

// A small HTTP server on a port the system picks. The constructor registers the routes, binds,
// starts the listening thread and returns only once the server runs, so Url() can be used straight
// away. Handlers run on the server's threads, which is why the state they share with the test is
// atomic.
class TestServer {
 public:
  TestServer() {
    server_.Get("/house_icon/game2.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kPicture, "image/png");
    });
    server_.Get("/moved.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/house_icon/game2.png");
    });
    server_.Get("/to-file.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    // Redirects to whatever the "to" parameter holds, so a test chooses the target itself.
    server_.Get("/elsewhere.png", [this](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"));
    });
    server_.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "image/png");
    });
    server_.Get("/big-unsized.png", [](const httplib::Request&, httplib::Response& res) {
      // Chunked: no length announced, so only the running count can stop it.
      res.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink& sink) {
        // Eight chunks of 512 bytes make up the 4096. A cap of 1024 is passed with the third
        // chunk, long before the provider reports that it is done.
        if (offset >= 4096) {
          sink.done();
          return true;
        }
        std::string chunk(512, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
      // Answers only when the test is over (or after a long while), well past the download's limit.
      for (int i = 0; i < 500 && !closing_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content(kPicture, "image/png");
    });
    // Runs ahead of the routing for every request, so requests() also counts those that no route
    // answers. Unhandled lets the normal routing go on.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    // Binding happens here and not on the thread, so the port is known before anyone asks for an
    // address.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be lost and leave the loop running for good.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~TestServer() {
    // Set before the stop so that a handler still sleeping in /slow.png leaves its loop within
    // about 10 ms; otherwise the join could last as long as that handler, up to 5 s.
    closing_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_.load(); }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::atomic<bool> closing_{false};
  std::atomic<int> requests_{0};
  int port_ = 0;
  std::thread thread_;
};

class PictureDownloadTest : public ::testing::Test {
 protected:
  // Waits as a frame loop would, with a bound that only a broken download reaches.
  static void Finish(PictureDownload& d) { ASSERT_TRUE(d.WaitFinished(20s)) << d.url() << " never finished"; }
  TestServer server;
};

TEST_F(PictureDownloadTest, DeliversTheBytesAsSent) {
  for (const char* path : {"/house_icon/game2.png", "/moved.png"}) {
    auto d = PictureDownload::Start(server.Url(path));
    // A local server can answer before this line runs, so done is as valid as pending; only an
    // immediate failure is ruled out.
    EXPECT_TRUE(d->pending() || d->done());
    // A failed ASSERT inside Finish leaves only Finish, not the test, so the state is checked
    // again afterwards.
    Finish(*d);
    ASSERT_TRUE(d->done()) << path << ": " << d->error();
    EXPECT_EQ(std::string(d->bytes().begin(), d->bytes().end()), kPicture);
    EXPECT_EQ(d->error(), "");
  }
}

TEST_F(PictureDownloadTest, AnErrorStatusFailsWithTheServersCode) {
  // No route matches this path, so the server answers 404 by itself.
  auto d = PictureDownload::Start(server.Url("/house_icon/missing.png"));
  Finish(*d);
  ASSERT_TRUE(d->failed());
  EXPECT_EQ(d->error(), "The requested URL returned error: 404");
  EXPECT_TRUE(d->bytes().empty());
}

TEST_F(PictureDownloadTest, AnUnreachableServerFails) {
  int port = 0;
  {
    TestServer gone;  // a port that was just free and is closed again
    // The number is copied out before the block ends, because the server and its listening socket
    // go with the block.
    port = gone.port();
  }
  auto d = PictureDownload::Start("http://127.0.0.1:" + std::to_string(port) + "/house_icon/game2.png");
  Finish(*d);
  ASSERT_TRUE(d->failed());
  // Leaves out the first letter so that both "Connect" and "connect" match.
  EXPECT_NE(d->error().find("onnect"), std::string::npos) << d->error();
}

TEST_F(PictureDownloadTest, ASlowServerRunsIntoTheTimeout) {
  DownloadLimits limits;
  // Far below the 5 s that the slow handler can take, so the timeout has to be what ends the
  // download.
  limits.timeout = 300ms;
  auto d = PictureDownload::Start(server.Url("/slow.png"), limits);
  Finish(*d);
  ASSERT_TRUE(d->failed());
  EXPECT_NE(d->error().find("timed out"), std::string::npos) << d->error();
}

TEST_F(PictureDownloadTest, ABodyBeyondTheCapFails) {
  DownloadLimits limits;
  limits.maxBytes = 1024;
  // The first path announces its 4096 bytes up front, the second announces nothing and is caught
  // while it arrives. Both must end in the same message and keep none of the body.
  for (const char* path : {"/big.png", "/big-unsized.png"}) {
    auto d = PictureDownload::Start(server.Url(path), limits);
    Finish(*d);
    ASSERT_TRUE(d->failed()) << path;
    EXPECT_EQ(d->error(), "the picture is larger than 1024 bytes") << path;
    EXPECT_TRUE(d->bytes().empty());
  }
}

TEST_F(PictureDownloadTest, OnlyWebAddressesAreFetched) {
  const std::string refused[] = {"file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/x.png",
                                 "gopher://127.0.0.1/", "/etc/passwd", "", "not a url at all"};
  for (const std::string& url : refused) {
    auto d = PictureDownload::Start(url);
    // There is no Finish here: the address is turned down within Start, so failed() must already
    // hold when it returns.
    EXPECT_TRUE(d->failed()) << url << ": refused at once";
    EXPECT_EQ(d->error(), "not an http or https address: " + url);
  }
  // The first address is a valid http one, so this failure can only come from looking at the
  // redirect's target as well.
  auto redirected = PictureDownload::Start(server.Url("/to-file.png"));
  Finish(*redirected);
  EXPECT_TRUE(redirected->failed()) << "a redirect to a file is not followed";
  EXPECT_NE(redirected->error().find("file"), std::string::npos) << redirected->error();
  EXPECT_TRUE(redirected->bytes().empty());
}

TEST_F(PictureDownloadTest, MalformedWebAddressesFailCleanly) {
  // Each has an accepted scheme and is broken after it: no host, a bracket left open, a port above
  // 65535, a space in the host name. The test leaves open whether Start or the transfer notices,
  // so it waits before looking.
  for (const char* url : {"http://", "http://[::1", "https://127.0.0.1:99999/x.png", "http://exa mple/x.png"}) {
    auto d = PictureDownload::Start(url);
    Finish(*d);
    EXPECT_TRUE(d->failed()) << url;
    EXPECT_FALSE(d->error().empty()) << url;
  }
}

TEST_F(PictureDownloadTest, DroppingADownloadInFlightStopsIt) {
  auto d = PictureDownload::Start(server.Url("/slow.png"));  // the scene goes while it runs
  // Gives the request time to reach the slow handler, so that the drop meets a transfer that is
  // waiting for its answer.
  std::this_thread::sleep_for(50ms);
  const auto start = std::chrono::steady_clock::now();
  d.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "the drop waited for the server (it answers at 5 s)";
}

// The server may move a picture within itself, never send the game to another machine, port or
// scheme (another host on the same network, a private address, a local service).
TEST_F(PictureDownloadTest, RedirectsStayOnTheServersOwnSchemeHostAndPort) {
  TestServer other;
  const std::string port = std::to_string(server.port());
  // One target per part that may not change: another port, another host and another scheme. The
  // localhost address leads to the same machine and port, yet counts as another host because its
  // name differs.
  const std::string away[] = {other.Url("/house_icon/game2.png"), "http://localhost:" + port + "/house_icon/game2.png",
                              "https://127.0.0.1:" + port + "/house_icon/game2.png"};
  for (const std::string& to : away) {
    auto d = PictureDownload::Start(server.Url("/elsewhere.png?to=" + to));
    Finish(*d);
    ASSERT_TRUE(d->failed()) << to;
    EXPECT_EQ(d->error(), "redirected away from the server, to " + to);
  }
  // The counter sees every request before routing, so zero means that no request of any kind
  // arrived there.
  EXPECT_EQ(other.requests(), 0) << "the other server was never asked";
  // Two redirects in a row, /elsewhere.png to /moved.png to the picture, all on one server, so the
  // whole chain is followed.
  auto within = PictureDownload::Start(server.Url("/elsewhere.png?to=" + server.Url("/moved.png")));
  Finish(*within);
  ASSERT_TRUE(within->done()) << within->error();
  EXPECT_EQ(std::string(within->bytes().begin(), within->bytes().end()), kPicture);
}

// The body check (the picture's decoding) runs on the download's thread, and dropping the download
// never waits for it: the check below is still running when the drop has returned.
TEST_F(PictureDownloadTest, TheBodyCheckRunsInTheBackgroundAndADropNeverWaitsForIt) {
  // The handshake between the test and the check. The check sets entered and waits, the test drops
  // the download and then sets released, and the check sets returned. The mutex guards all the
  // fields.
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, released = false, returned = false;
    std::thread::id thread;
  };
  auto gate = std::make_shared<Gate>();  // shared: the check may outlive this test's frame
  auto d = PictureDownload::Start(server.Url("/house_icon/game2.png"), {}, [gate](const std::vector<std::uint8_t>&) {
    std::unique_lock lock(gate->m);
    gate->thread = std::this_thread::get_id();
    gate->entered = true;
    gate->cv.notify_all();
    // Waiting gives up the mutex, which lets the test take it while the check is parked here. The
    // 5 s bound ends the check even if a failed assertion leaves the test before released is set.
    gate->cv.wait_for(lock, 5s, [&] { return gate->released; });  // a decode that takes its time
    gate->returned = true;
    gate->cv.notify_all();
    return std::string();
  });
  std::unique_lock lock(gate->m);
  ASSERT_TRUE(gate->cv.wait_for(lock, 20s, [&] { return gate->entered; }));
  EXPECT_NE(gate->thread, std::this_thread::get_id());
  // The mutex must be free during the drop. If the drop did wait for the check, the check would
  // need this mutex to return, and the test would hang instead of failing.
  lock.unlock();
  EXPECT_TRUE(d->pending()) << "done only once the check has passed";
  d.reset();
  lock.lock();
  EXPECT_FALSE(gate->returned) << "the drop waited for the check";
  gate->released = true;
  gate->cv.notify_all();
  EXPECT_TRUE(gate->cv.wait_for(lock, 20s, [&] { return gate->returned; }));
}

TEST_F(PictureDownloadTest, ABodyThatFailsItsCheckFailsTheDownload) {
  auto d = PictureDownload::Start(server.Url("/house_icon/game2.png"), {},
                                  [](const std::vector<std::uint8_t>& body) {
                                    // The check receives the complete body, and the text it
                                    // returns becomes the download's error; an empty text means
                                    // that the body passed. A body of another size would give
                                    // "wrong body" and fail the comparison below.
                                    return body.size() == kPicture.size() ? "not a picture" : "wrong body";
                                  });
  Finish(*d);
  ASSERT_TRUE(d->failed());
  EXPECT_EQ(d->error(), "not a picture");
  EXPECT_TRUE(d->bytes().empty());
}

}  // namespace
}  // namespace hw
