// The cross-promotion icon against a real HTTP server on 127.0.0.1.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <gtest/gtest.h>

#include "frontend/HouseIconLoader.h"
#include "garage/GarageFixture.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Image.h"

using namespace hw;
using namespace hw::test;

namespace {

using Strings = std::vector<std::string>;

// Writes an opaque white picture to the test temp folder with WritePng and reads the file back, so
// the server hands out what the project's own encoder produces. The size is part of the file name,
// which keeps the 128 x 64 and the 4096 x 1 pictures from overwriting each other.
std::string PngBytes(int w, int h) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  const std::string path = testing::TempDir() + "/icon" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  EXPECT_TRUE(WritePng(path, b));
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture server: /house_icon/<name>.png for a few names, each misbehaving its own way.
class IconServer {
 public:
  // Registers the handlers, binds, and only then starts the listening thread. The closing loop
  // holds the constructor until the server is running, so a test can ask for a picture, or destroy
  // the server, straight away.
  IconServer() {
    const std::string good = PngBytes(128, 64);
    server_.Get("/house_icon/game2.png", [good](const httplib::Request&, httplib::Response& r) {
      r.set_content(good, "image/png");
    });
    // The header claims a PNG while the body is HTML, so this failure can only be found by looking
    // at the bytes.
    server_.Get("/house_icon/garbage.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html>not a picture</html>", "image/png");
    });
    // The first half of a good file still begins like a PNG, so this one has to fail later than
    // garbage.png and with a different message.
    server_.Get("/house_icon/truncated.png", [good](const httplib::Request&, httplib::Response& r) {
      r.set_content(good.substr(0, good.size() / 2), "image/png");
    });
    server_.Get("/house_icon/huge.png", [](const httplib::Request&, httplib::Response& r) {
      // 8 MiB plus 1 KiB, 8,389,632 bytes. The body is no PNG either, but the test expects the
      // complaint about size, so the size has to be judged before the content.
      r.set_content(std::string((8u << 20) + 1024, 'x'), "image/png");
    });
    // A valid picture of few bytes whose width alone is out of bounds: it passes a limit on bytes
    // and must be stopped by its dimensions.
    server_.Get("/house_icon/wide.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(PngBytes(4096, 1), "image/png");
    });
    server_.Get("/house_icon/stall.png", [this](const httplib::Request&, httplib::Response& r) {
      // Answers when the test ends, or after 5 s: anything that waits for it shows on the clock.
      std::unique_lock lock(mutex_);
      // The wait gives up the mutex, so the destructor can take it to set release_. The predicate
      // also covers a release that came before the wait began, which a bare notification would
      // miss.
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      r.set_content("late", "image/png");
    });
    // httplib takes the first pattern that matches, in the order of registration. This catch-all
    // must stay last, or it would answer 404 for the named pictures too.
    server_.Get(R"(/house_icon/(.*))", [this](const httplib::Request& req, httplib::Response& r) {
      std::lock_guard lock(mutex_);
      lastMissing_ = req.target;
      r.status = 404;
    });
    // The system picks the port, so test runs side by side do not collide. Binding here, before
    // the thread starts, means port_ is set by the time anyone calls base().
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The order matters: a stalled handler is released first, because the listening thread does not
  // end while a handler is still running and the join could take up to 5 s. The join itself is
  // required, as destroying a joinable std::thread ends the program.
  ~IconServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Handlers run on the server's own threads, so the string is copied out under the same lock they
  // write it with.
  std::string lastMissing() {
    std::lock_guard lock(mutex_);
    return lastMissing_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::string lastMissing_;
};

// A port on 127.0.0.1 that nothing listens on: bound for a moment to learn a free one, then closed.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for any free port; getsockname then reads back which one it chose.
  a.sin_port = 0;
  socklen_t len = sizeof a;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
  ::close(fd);
  return ntohs(a.sin_port);
}

struct IconFixture : GarageFixture {
  // A menu-like scene with the icon in its box; starts it.
  void OpenWithIcon(const std::string& base, const std::string& name) {
    // Set before the scene loads, so that the address is already in place when the loader starts.
    HouseIconLoader::SetServerBaseAddress(*engine, base);
    // The name is pasted into the JSON as it stands, so it must not contain quotes or backslashes.
    assets.Write("scenes/Menu.json", R"({"objects": [
      {"name": "Promo", "components": [{"type": "HouseIconLoader", "icon_box": "Box", "icon": "Box/Icon", "name": ")" +
                                         name + R"("}]},
      {"name": "Box", "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}]})");
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Menu", &error)) << error;
    engine->RunFrames(1);
  }
  // Frames, with a little real time between them, until the icon shows or an error is logged.
  void RunUntilSettled() {
    // At most 2000 rounds of 5 ms, so at least 10 s before giving up. Running out is not reported
    // here, so the caller checks the outcome. Any log line ends the loop, not just a "WWW Error: "
    // one, so a test that calls this again must clear the log first.
    for (int i = 0; i < 2000 && !Active("Box/Icon") && log.lines().empty(); ++i) {
      engine->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  Strings ErrorLines() const {
    Strings out;
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    for (auto& l : log.lines())
      if (l.rfind("WWW Error: ", 0) == 0) out.push_back(l);
    return out;
  }
};

using HouseIcon = IconFixture;

}  // namespace

// A slash in the name is encoded like any other reserved character, so "../../etc/passwd" stays a
// single segment under /house_icon/. Letters, digits, dash, underscore, dot and tilde pass
// unchanged. Other text is encoded byte by byte: the two UTF-8 bytes C3 BC become %C3%BC.
TEST(HouseIconAddress, NameIsOnePercentEncodedPathSegment) {
  struct Case {
    const char* name;
    const char* url;
  } cases[] = {{"game2", "http://s/house_icon/game2.png"},
               {"a b", "http://s/house_icon/a%20b.png"},
               {"../../etc/passwd", "http://s/house_icon/..%2F..%2Fetc%2Fpasswd.png"},
               {"x?y#z", "http://s/house_icon/x%3Fy%23z.png"},
               {"\xC3\xBC", "http://s/house_icon/%C3%BC.png"},
               {"A-Z_a.z~0", "http://s/house_icon/A-Z_a.z~0.png"},
               {"", "http://s/house_icon/.png"}};
  for (const Case& c : cases) EXPECT_EQ(HouseIconLoader::IconAddress("http://s/", c.name), c.url) << c.name;
}

// The picture is not square, so a swapped width and height would show.
TEST_F(HouseIcon, A128By64PictureShowsAsASpriteStandingOnItsBottomMiddle) {
  IconServer server;
  OpenWithIcon(server.base(), "game2");
  EXPECT_FALSE(Active("Box")) << "hidden while downloading";
  RunUntilSettled();
  ASSERT_TRUE(Active("Box/Icon"));
  EXPECT_TRUE(Active("Box"));
  EXPECT_TRUE(ErrorLines().empty());
  const Sprite& s = Obj("Box/Icon")->GetComponent<Image>()->currentSprite();
  ASSERT_TRUE(s);
  EXPECT_EQ(s.texture->width(), 128);
  EXPECT_EQ(s.texture->height(), 64);
  EXPECT_EQ(s.rect, Vec4(0, 0, 128, 64));
  // Half the width and no height: the bottom middle. With one pixel per unit, the picture is 128
  // by 64 units in size.
  EXPECT_EQ(s.pivot, Vec2(0.5f, 0.f));
  EXPECT_EQ(s.pixelsPerUnit, 1.f);
}

TEST_F(HouseIcon, EveryKindOfFailureLogsOneLineAndShowsNothing) {
  IconServer server;
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  // A download that really fails logs its line for everyone; no server at all is the normal
  // desktop start, logged for the developer only.
  struct Case {
    std::string base, name, errorHas;
    LogLevel level;
  } cases[] = {{server.base(), "missing", "404", LogLevel::Info},
               {refused, "game2", "", LogLevel::Info},
               {server.base(), "garbage", "not a PNG", LogLevel::Info},
               {server.base(), "truncated", "truncated", LogLevel::Info},
               {server.base(), "huge", "larger than", LogLevel::Info},
               {server.base(), "wide", "4096 x 1", LogLevel::Info},
               {"", "game2", "no cross-promotion server", LogLevel::Debug},
               {"ftp://127.0.0.1/", "game2", "not an http", LogLevel::Info}};
  std::vector<LogLevel> levels;
  // Detaches the sink on every way out, including the early return of a failed ASSERT. The sink
  // writes to levels by reference, so the guard is declared after it and destroyed before it.
  struct SinkGuard {
    int id;
    ~SinkGuard() { Debug::DetachSink(id); }
  } sink{Debug::AttachSink([&levels](LogLevel level, std::string_view text) {
    if (text.starts_with("WWW Error: ")) levels.push_back(level);
  })};
  for (const Case& c : cases) {
    // A line left from the previous case would end RunUntilSettled at once and be counted as this
    // case's error.
    log.clear();
    levels.clear();
    OpenWithIcon(c.base, c.name);
    RunUntilSettled();
    // A few more frames give a second error line, or an icon that shows up late, the chance to
    // appear before the checks.
    engine->RunFrames(3);
    const Strings errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << c.name << " at " << c.base;
    EXPECT_NE(errors[0].find(c.errorHas), std::string::npos) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("WWW Error: ").size()) << "an error text follows";
    EXPECT_EQ(levels, std::vector<LogLevel>{c.level}) << c.name << " at " << c.base;
    EXPECT_FALSE(Active("Box"));
    EXPECT_FALSE(Active("Box/Icon"));
  }
  // Only the first case reaches the catch-all handler, so its path is still the last one recorded
  // after all the others.
  EXPECT_EQ(server.lastMissing(), "/house_icon/missing.png");
}

// Both time limits are set against the 5 s the stalled handler takes. If the 120 frames stay under
// 2 s, about 3 s of the stall remain, so a scene change that waited for the download would clearly
// overrun its 1 s limit.
TEST_F(HouseIcon, AStallingServerDoesNotHoldTheFramesAndLeavingTheSceneCancelsIt) {
  IconServer server;
  OpenWithIcon(server.base(), "stall");
  using Clock = std::chrono::steady_clock;
  const int64_t before = engine->time().frameCount();
  Clock::time_point start = Clock::now();
  engine->RunFrames(120);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "the frames waited for the server (it answers at 5 s)";
  EXPECT_EQ(engine->time().frameCount(), before + 120);
  EXPECT_FALSE(Active("Box"));
  EXPECT_TRUE(ErrorLines().empty());
  assets.Write("scenes/Garage.json", R"({"objects": []})");
  start = Clock::now();
  ASSERT_TRUE(engine->LoadSceneNow("Garage"));
  engine->RunFrames(2);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "leaving the scene waited for the server";
  EXPECT_TRUE(ErrorLines().empty()) << "a cancelled download is no error of the icon";
}

// The loader is clicked directly, so no server or visible icon is needed. Two presses must give
// two calls: none is merged with or swallowed by the one before.
TEST_F(HouseIcon, PressingTheIconTellsTheHostEachTime) {
  OpenWithIcon("", "game2");
  auto* loader = engine->FindObjectOfType<HouseIconLoader>();
  loader->Click();
  loader->Click();
  EXPECT_EQ(host.calls, (Strings{"iconclick", "iconclick"}));
}
