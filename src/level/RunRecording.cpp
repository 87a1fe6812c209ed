/*
 * Turns a run into one binary string and back. EncodeRun writes the magic, the format number, the
 * starting values and four counted lists (frame lengths, requests, poses, events), then a checksum
 * of everything before it. DecodeRun reads the same fields in the same order and holds them
 * against RunLimits and against each other. The two must therefore change together, along with the
 * record sizes they share and kFormat. Both go through small helpers that fix the byte order, so
 * the layout does not depend on the machine's.
 */
#include "level/RunRecording.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace hw {

namespace {

// "HWRUN", then bytes that text tools and line-ending conversions would mangle.
constexpr char kMagic[8] = {'H', 'W', 'R', 'U', 'N', '\x1a', '\r', '\n'};

// The 32-bit FNV-1a hash; the multiplication is meant to wrap. The cast to uint8_t keeps bytes
// above 127 from being sign-extended where char is signed, which would give a different sum there.
uint32_t Fnv1a(const char* data, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint8_t>(data[i])) * 16777619u;
  return h;
}

// Little-endian, whatever the machine; floats by their exact bits.
class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Raw(v, 2); }
  void U32(uint32_t v) { Raw(v, 4); }
  void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Raw(static_cast<uint64_t>(v), 8); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Raw(bits, 4);
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Raw(bits, 8);
  }
  // A 16-bit length, then the characters without a terminator. A longer string than 65535 bytes
  // would get a wrapped length and shift every field behind it, so the caller cuts it first.
  void Text(const std::string& s) {
    U16(static_cast<uint16_t>(s.size()));
    out_ += s;
  }
  void Bytes(const char* p, size_t n) { out_.append(p, n); }
  std::string& out() { return out_; }

 private:
  // Lowest byte first: 0x0102 with n = 2 goes out as 02, then 01.
  void Raw(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  std::string out_;
};

// Walks forward over the string up to `end`, which must not lie past its size. A number that does
// not fit fails without moving the position. Only a reference is kept, so the string must outlive
// the reader.
class Reader {
 public:
  Reader(const std::string& b, size_t end) : b_(b), end_(end) {}
  size_t left() const { return end_ - at_; }
  bool U8(uint8_t& v) { return Raw(v, 1); }
  bool U16(uint16_t& v) { return Raw(v, 2); }
  bool U32(uint32_t& v) { return Raw(v, 4); }
  bool I32(int32_t& v) {
    uint32_t u;
    if (!Raw(u, 4)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool I64(int64_t& v) {
    uint64_t u;
    if (!Raw(u, 8)) return false;
    v = static_cast<int64_t>(u);
    return true;
  }
  // Fails on infinities and NaN as well as on missing bytes. A NaN would otherwise slip through
  // range tests such as the fixed step's, because comparisons with it are false.
  bool F32(float& v) {
    uint32_t bits;
    if (!Raw(bits, 4)) return false;
    std::memcpy(&v, &bits, 4);
    return std::isfinite(v);
  }
  bool F64(double& v) {
    uint64_t bits;
    if (!Raw(bits, 8)) return false;
    std::memcpy(&v, &bits, 8);
    return std::isfinite(v);
  }
  bool Text(std::string& s, size_t max) {
    uint16_t n;
    if (!U16(n) || n > max || n > left()) return false;
    s.assign(b_, at_, n);
    at_ += n;
    return true;
  }

 private:
  template <class T>
  bool Raw(T& v, int n) {
    // The position moves only after a test like this one, so it cannot pass end_ and left() cannot
    // wrap below zero.
    if (left() < static_cast<size_t>(n)) return false;
    uint64_t x = 0;
    for (int i = 0; i < n; ++i) x |= static_cast<uint64_t>(static_cast<uint8_t>(b_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(n);
    v = static_cast<T>(x);
    return true;
  }
  const std::string& b_;
  size_t end_;
  size_t at_ = 0;
};

// Bytes one record takes in the file (21, 12, 32 and 14), not its size in memory, which may
// include padding. A field added to a record must be counted here too, or DecodeRun's test of the
// counts lets through lists that run short.
constexpr size_t kRequestBytes = 4 + 4 * 4 + 1;
constexpr size_t kFrameBytes = 4 + 8;
constexpr size_t kPoseBytes = 4 + 7 * 4;
constexpr size_t kEventBytes = 1 + 1 + 4 + 4 + 4;

// Mirrors the values of RunEventKind, presses first, then outcomes. A new kind must be let in
// here, or DecodeRun refuses every file that holds one.
bool KnownKind(uint8_t k) { return (k >= 1 && k <= 5) || (k >= 16 && k <= 19); }

}  // namespace

int32_t RunRecording::finishMs() const {
  for (const RunEvent& e : events)
    if (e.kind == RunEventKind::Finish) return e.value;
  return -1;
}

// Adds in 64 bits and clamps, so extreme values stop at the int32_t limits instead of wrapping. A
// negative change lowers the sum.
int32_t RunRecording::coinsEarned() const {
  int64_t sum = 0;
  for (const RunEvent& e : events)
    if (e.kind == RunEventKind::Coins) sum += e.value;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

const RunPose* RunRecording::lastPose() const { return poses.empty() ? nullptr : &poses.back(); }

std::string EncodeRun(const RunRecording& run) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.U16(RunRecording::kFormat);
  // Cut to the length DecodeRun accepts; a longer version would make the file unreadable.
  w.Text(run.version.substr(0, RunLimits::kMaxVersion));
  w.I32(run.level);
  w.I32(run.truck);
  w.F32(run.speed);
  w.F32(run.acceleration);
  w.F32(run.brakes);
  w.I32(run.controls);
  w.I32(run.tutorialSeen);
  w.I32(run.awarded);
  w.I32(run.coins);
  w.F32(run.fixedDeltaTime);
  w.F64(run.stepCarry);
  w.U8(static_cast<uint8_t>(run.end));
  w.I32(run.frames);
  w.I32(run.steps);
  // The number of stretches, not of frames: 300 frames of one length make a single record.
  w.U32(static_cast<uint32_t>(run.frameNanos.size()));
  for (const auto& s : run.frameNanos) {
    w.U32(s.count);
    w.I64(s.value);
  }
  w.U32(static_cast<uint32_t>(run.requests.size()));
  for (const auto& s : run.requests) {
    w.U32(s.count);
    w.F32(s.value.gas);
    w.F32(s.value.back);
    w.F32(s.value.steer);
    w.F32(s.value.scheme);
    w.U8(s.value.handbrake ? 1 : 0);
  }
  w.U32(static_cast<uint32_t>(run.poses.size()));
  for (const RunPose& p : run.poses) {
    w.I32(p.step);
    for (float f : p.position) w.F32(f);
    for (float f : p.rotation) w.F32(f);
  }
  w.U32(static_cast<uint32_t>(run.events.size()));
  for (const RunEvent& e : run.events) {
    w.U8(static_cast<uint8_t>(e.kind));
    w.U8(static_cast<uint8_t>(e.phase));
    w.I32(e.frame);
    w.I32(e.step);
    w.I32(e.value);
  }
  // Must stay last: the sum is taken over all the bytes so far, before its own four are added.
  w.U32(Fnv1a(w.out().data(), w.out().size()));
  // out() returns a reference, so without the move the whole string would be copied.
  return std::move(w.out());
}

// Reads into a local run and moves it to `out` only once everything has passed, so a failure
// leaves `out` as it was. The first field found wrong sets `error`.
bool DecodeRun(const std::string& bytes, RunRecording& out, std::string& error) {
  auto fail = [&error](const std::string& field, const std::string& what) {
    error = "field " + field + ": " + what;
    return false;
  };
  if (bytes.size() > RunLimits::kMaxBytes) return fail("size", "over " + std::to_string(RunLimits::kMaxBytes) + " bytes");
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("magic", "not a run recording");
  // At least 8 + 2 + 4 = 14 bytes from here on, so the subtractions of 4 cannot wrap, and the
  // reads of the magic and the format cannot fail.
  if (bytes.size() < sizeof kMagic + 2 + 4) return fail("format", "cut short");
  Reader r(bytes, bytes.size() - 4);
  std::string skip;
  uint8_t magic;
  for (size_t i = 0; i < sizeof kMagic; ++i) r.U8(magic);
  uint16_t format = 0;
  r.U16(format);
  // Tested before the checksum, so a file of another format is reported as that and not as
  // damaged.
  if (format != RunRecording::kFormat)
    return fail("format", std::to_string(format) + " is not format " + std::to_string(RunRecording::kFormat));
  uint32_t sum = 0;
  for (int i = 0; i < 4; ++i)
    sum |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 4 + static_cast<size_t>(i)])) << (8 * i);
  if (sum != Fnv1a(bytes.data(), bytes.size() - 4)) return fail("checksum", "does not match: the file is damaged");

  RunRecording run;
  const char* cut = "cut short";
  if (!r.Text(run.version, RunLimits::kMaxVersion)) return fail("version", cut);
  if (!r.I32(run.level) || run.level < 0 || run.level > RunLimits::kMaxLevel) return fail("level", "out of range");
  if (!r.I32(run.truck) || run.truck < 0 || run.truck > RunLimits::kMaxTruck) return fail("truck", "out of range");
  if (!r.F32(run.speed)) return fail("speed", "not a number");
  if (!r.F32(run.acceleration)) return fail("acceleration", "not a number");
  if (!r.F32(run.brakes)) return fail("brakes", "not a number");
  if (!r.I32(run.controls)) return fail("controls", cut);
  if (!r.I32(run.tutorialSeen)) return fail("tutorial", cut);
  if (!r.I32(run.awarded)) return fail("awarded", cut);
  if (!r.I32(run.coins)) return fail("coins", cut);
  if (!r.F32(run.fixedDeltaTime) || run.fixedDeltaTime < 0.001f || run.fixedDeltaTime > 0.1f)
    return fail("fixed step", "out of range");
  if (!r.F64(run.stepCarry) || run.stepCarry < 0.0 || run.stepCarry > 1.0) return fail("step carry", "out of range");
  uint8_t end = 0;
  if (!r.U8(end) || end > 2) return fail("end", "unknown");
  run.end = static_cast<RunEnd>(end);
  if (!r.I32(run.frames) || run.frames < 0) return fail("frames", "out of range");
  if (!r.I32(run.steps) || run.steps < 0) return fail("steps", "out of range");

  // Every count is held against its ceiling and against the bytes left before it sizes anything.
  auto count = [&](const char* field, uint32_t max, size_t each, uint32_t& n) {
    if (!r.U32(n)) return fail(field, cut);
    if (n > max) return fail(field, std::to_string(n) + " is over the ceiling of " + std::to_string(max));
    // Multiplied in 64 bits, so a large count cannot wrap to a small size: 1000 requests need
    // 21000 bytes left. Once this passes, the integer reads in the loops below cannot run short,
    // which is why their results go untested.
    if (static_cast<uint64_t>(n) * each > r.left()) return fail(field, std::to_string(n) + " will not fit in the file");
    return true;
  };
  uint32_t n = 0;
  if (!count("frame lengths", RunLimits::kMaxStretches, kFrameBytes, n)) return false;
  run.frameNanos.resize(n);
  int64_t frames = 0;
  for (auto& s : run.frameNanos) {
    r.U32(s.count);
    r.I64(s.value);
    // A frame may last up to ten seconds. An empty stretch is refused, so each record stands for
    // at least one frame.
    if (s.count == 0 || s.value < 0 || s.value > 10'000'000'000) return fail("frame lengths", "a length out of range");
    frames += s.count;
  }
  // Stretches of 3 and 2 need `frames` to be 5. The 64-bit total cannot wrap within the ceiling on
  // stretches.
  if (frames != run.frames) return fail("frame lengths", "do not add up to the frames");
  if (!count("requests", RunLimits::kMaxStretches, kRequestBytes, n)) return false;
  run.requests.resize(n);
  int64_t requests = 0;
  for (auto& s : run.requests) {
    uint8_t hand = 0;
    r.U32(s.count);
    if (!r.F32(s.value.gas) || !r.F32(s.value.back) || !r.F32(s.value.steer) || !r.F32(s.value.scheme))
      return fail("requests", "not a number");
    r.U8(hand);
    if (s.count == 0 || hand > 1) return fail("requests", "a stretch out of range");
    s.value.handbrake = hand == 1;
    requests += s.count;
  }
  // Fewer requests than steps are fine, as a step may pass without one.
  if (requests > run.steps) return fail("requests", "more than the steps");
  if (!count("poses", RunLimits::kMaxPoses, kPoseBytes, n)) return false;
  run.poses.resize(n);
  int32_t lastStep = -1;
  for (RunPose& p : run.poses) {
    r.I32(p.step);
    for (float& f : p.position)
      if (!r.F32(f)) return fail("poses", "not a number");
    for (float& f : p.rotation)
      if (!r.F32(f)) return fail("poses", "not a number");
    // Equal steps pass, so two poses may share one; a step lower than the pose before it does not.
    if (p.step < lastStep || p.step > run.steps) return fail("poses", "steps out of order");
    lastStep = p.step;
  }
  if (!count("events", RunLimits::kMaxEvents, kEventBytes, n)) return false;
  run.events.resize(n);
  for (RunEvent& e : run.events) {
    uint8_t kind = 0, phase = 0;
    r.U8(kind);
    r.U8(phase);
    r.I32(e.frame);
    r.I32(e.step);
    r.I32(e.value);
    if (!KnownKind(kind)) return fail("events", "unknown kind " + std::to_string(kind));
    if (phase > 1) return fail("events", "unknown phase " + std::to_string(phase));
    // The upper ends are included: in a run of 500 steps, an event may carry step 500.
    if (e.frame < 0 || e.frame > run.frames || e.step < 0 || e.step > run.steps)
      return fail("events", "frame or step out of range");
    e.kind = static_cast<RunEventKind>(kind);
    e.phase = static_cast<RunPhase>(phase);
  }
  // The reader ends before the checksum, so bytes left here belong to no field.
  if (r.left() != 0) return fail("end", std::to_string(r.left()) + " bytes left over");
  out = std::move(run);
  return true;
}

}  // namespace hw
