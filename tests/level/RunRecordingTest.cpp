// Run recordings on disk: numbers come back exactly as they went in, and a file that is cut short,
// damaged, foreign or hostile is refused with the file and the field named, before anything is
// sized from it; a pipe or a folder is refused without being waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "level/RunFile.h"
#include "level/RunRecording.h"

using namespace hw;

namespace {

// A small valid recording that the tests encode, damage or write to disk. Its parts have to agree
// with each other or the decoder refuses it: the frame counts add up to `frames`, the request
// counts to `steps`. The values are picked to show loss, such as a subnormal, a negative zero, a
// negative coin count and fractions with no exact binary form.
RunRecording Sample() {
  RunRecording r;
  r.version = "9.9";
  r.level = 4;
  r.truck = 2;
  r.speed = 0.1f;
  r.acceleration = 1e-40f;  // a subnormal
  r.brakes = -0.f;
  r.controls = 1;
  r.coins = -7;
  r.end = RunEnd::Finished;
  r.frames = 5;
  r.steps = 4;
  // Run lengths of count and value: 3 + 2 makes the 5 frames above. The two values differ by one
  // nanosecond, so rounding either of them would show.
  r.frameNanos = {{3, 16'666'667}, {2, 16'666'666}};
  // Also run lengths: the first request holds for 3 steps and the second for 1, which makes the 4
  // steps.
  r.requests = {{3, {1.f, 0.f, 0.33333334f, -0.2f, false}}, {1, {0.f, 1.f, -1.f, 0.f, true}}};
  RunPose p;
  p.step = 4;
  p.position[0] = 12.345678f;
  p.rotation[3] = 0.70710677f;
  r.poses = {p};
  r.events = {{RunEventKind::Pause, RunPhase::Input, 1, 1, 0}, {RunEventKind::Finish, RunPhase::Update, 5, 4, 80}};
  return r;
}

// Compares floats by their bits, because `==` takes -0.f and 0.f as equal and would miss a lost
// sign.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Puts a valid checksum back after a test changed the bytes, to reach the fields behind it.
std::string Resigned(std::string bytes) {
  // 32-bit FNV-1a over the bytes before the last four, which then take the result lowest byte
  // first. The input must be at least four bytes long, since the second loop writes there
  // unconditionally.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i + 4 < bytes.size(); ++i) h = (h ^ static_cast<uint8_t>(bytes[i])) * 16777619u;
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<size_t>(i)] = static_cast<char>((h >> (8 * i)) & 0xff);
  return bytes;
}

// Overwrites four bytes at `at`, lowest byte first, and signs the result again, so the decoder
// gets as far as the changed field instead of stopping at the checksum.
std::string PutU32(std::string bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
  return Resigned(bytes);
}

// Folds both outcomes into one string, so that a test can search for an error text or compare with
// "ok" in a single expression.
std::string Decoded(const std::string& bytes) {
  RunRecording out;
  std::string error;
  return DecodeRun(bytes, out, error) ? "ok" : error;
}

}  // namespace

TEST(RunRecording, EveryNumberComesBackBitForBit) {
  RunRecording in = Sample();
  RunRecording out;
  std::string error;
  ASSERT_TRUE(DecodeRun(EncodeRun(in), out, error)) << error;
  EXPECT_EQ(out.version, in.version);
  EXPECT_EQ(out.level, 4);
  EXPECT_EQ(out.truck, 2);
  EXPECT_EQ(Bits(out.speed), Bits(0.1f));
  EXPECT_EQ(Bits(out.acceleration), Bits(1e-40f));
  EXPECT_EQ(Bits(out.brakes), Bits(-0.f));
  EXPECT_EQ(out.coins, -7);
  EXPECT_EQ(out.end, RunEnd::Finished);
  ASSERT_EQ(out.frameNanos.size(), 2u);
  EXPECT_EQ(out.frameNanos[1].count, 2u);
  EXPECT_EQ(out.frameNanos[1].value, 16'666'666);
  ASSERT_EQ(out.requests.size(), 2u);
  // Plain equality is enough here, as the whole request is compared with the one that went in.
  EXPECT_EQ(out.requests[0].value, in.requests[0].value);
  EXPECT_EQ(out.requests[1].value, in.requests[1].value);
  ASSERT_EQ(out.poses.size(), 1u);
  EXPECT_EQ(Bits(out.poses[0].position[0]), Bits(12.345678f));
  EXPECT_EQ(out.events, in.events);
  // The 80 appears in the sample only as the last number of its Finish event, so this shows the
  // time is taken from there.
  EXPECT_EQ(out.finishMs(), 80);
}

TEST(RunRecording, BadBytesAreRefusedNamingTheField) {
  const std::string good = EncodeRun(Sample());
  std::string lastCounts = EncodeRun(RunRecording{});  // empty lists: the four counts end the file
  // Counted back from the end: the checksum takes the last 4 bytes, the event count the 4 before
  // it (size - 8) and the pose count the 4 before that (size - 12).
  const size_t posesCount = lastCounts.size() - 12, eventsCount = lastCounts.size() - 8;
  // Breaks one thing in a good recording and encodes it, so the checksum fits the broken value and
  // the field's own check has to catch it.
  auto with = [](auto change) {
    RunRecording x = Sample();
    change(x);
    return EncodeRun(x);
  };
  std::string format = good;
  // Only the low byte of the format number changes, which turns 1 into 2. The table signs these
  // bytes again before use.
  format[8] = 2;
  // `error` is a part of the message to look for. The case with too many requests also clears the
  // poses and events, because they refer to step 4 and would disagree with `steps = 3` as well.
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"nothing", "", "field magic: not a run recording"},
      {"another kind of file", "\x89PNG\r\n\x1a\n0000000000000000", "field magic"},
      {"cut short", good.substr(0, good.size() / 2), "field checksum"},
      {"one byte changed", [&] { std::string b = good; b[30] ^= 1; return b; }(), "field checksum"},
      {"a later format", Resigned(format), "field format: 2 is not format 1"},
      {"a level out of range", with([](RunRecording& x) { x.level = 5000; }), "field level"},
      {"a truck out of range", with([](RunRecording& x) { x.truck = -1; }), "field truck"},
      {"a stat that is not a number", with([](RunRecording& x) { x.speed = std::nanf(""); }), "field speed"},
      {"frames that do not add up", with([](RunRecording& x) { x.frames = 9; }), "field frame lengths"},
      {"more requests than steps", with([](RunRecording& x) { x.steps = 3; x.poses.clear(); x.events.clear(); }),
       "field requests"},
      {"an unknown event", with([](RunRecording& x) { x.events[0].kind = static_cast<RunEventKind>(99); }),
       "field events: unknown kind 99"},
      {"a pose count over the ceiling", PutU32(lastCounts, posesCount, 0xffffffffu),
       "field poses: 4294967295 is over the ceiling"},
      {"an event count past the end", PutU32(lastCounts, eventsCount, 1000), "field events: 1000 will not fit"},
      {"over the size cap", std::string(RunLimits::kMaxBytes + 1, 'x'), "field size"},
  };
  for (const Case& c : cases) EXPECT_NE(Decoded(c.bytes).find(c.error), std::string::npos) << c.what << ": " << Decoded(c.bytes);
}

// Whatever a file is cut to or wherever a byte is damaged, the answer is an error, never a crash.
TEST(RunRecording, EveryCutAndEveryDamagedByteIsAnError) {
  const std::string good = EncodeRun(Sample());
  // Stops one short of the full length, the only prefix that should decode.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_NE(Decoded(good.substr(0, n)), "ok") << "cut to " << n;
  for (size_t i = 0; i < good.size(); ++i) {
    std::string b = good;
    // Flipping one bit guarantees that the byte really changes. One changed byte always alters an
    // FNV-1a sum, and a change in the stored sum itself no longer matches the content.
    b[i] = static_cast<char>(b[i] ^ 0x40);
    EXPECT_NE(Decoded(b), "ok") << "byte " << i;
  }
}

TEST(RunFile, OnlyARegularFileIsReadAndTheErrorNamesIt) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("haulway-runs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string error;
  // The folder was removed just above, so the writer has to create it.
  ASSERT_TRUE(WriteRunFile(LastRunFile(dir, 4), Sample(), error)) << error;
  RunRecording back;
  // The name is spelled out rather than taken from `LastRunFile`, which pins the naming on disk
  // for level 4.
  ASSERT_TRUE(ReadRunFile(dir / "level_4_last.hwrun", back, error)) << error;
  EXPECT_EQ(back.events, Sample().events);
  EXPECT_FALSE(fs::exists(dir / "level_4_last.hwrun.part"));

  // Nothing ever opens this pipe for writing, so an ordinary blocking open for reading would hang
  // the test here.
  ASSERT_EQ(::mkfifo((dir / "pipe.hwrun").c_str(), 0600), 0);
  struct Case {
    fs::path file;
    const char* error;
  } cases[] = {
      {dir / "pipe.hwrun", "pipe.hwrun: not a regular file"},  // opened without blocking, never waited on
      {dir, "not a regular file"},
      {dir / "missing.hwrun", "missing.hwrun: No such file"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadRunFile(c.file, back, error)) << c.file;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  fs::remove_all(dir);
}
