/*
 * Turns a run record into a flat byte string and back, and keeps it on disk as ghost code text.
 * SerializeRecord and ParseRecord walk the same fields in the same order, with no tags or field
 * lengths to resynchronise on, so a change to one needs the same change in the other and a new
 * kGhostCodeVersion. Writer accepts what it is given; the range checks sit in ParseRecord. The
 * file functions pass through EncodeGhostCode and DecodeGhostCode, so a record file meets the same
 * checks as a pasted code.
 */
#include "replay/run_record.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>

#include "replay/ghost_code.h"

namespace replay {
namespace {

class Writer {
 public:
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Built from shifts, low byte first, so the bytes do not depend on the machine's own byte order.
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // Negative numbers travel as their two's complement bits: a challengeTarget of -1 is written as
  // FF FF FF FF.
  void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
  // The bit pattern is stored, not a rounded decimal, so a replay starts from exactly the same
  // value.
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  // Seven bits a byte, low first; the top bit says another byte follows.
  void Var(std::uint64_t v) {
    // 300 is written as AC 02: its low seven bits 2C with the top bit set, then 300 >> 7 = 2.
    while (v >= 0x80) {
      U8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<std::uint8_t>(v));
  }
  // The length takes one byte, so a longer text is cut to its first 255 bytes; both lines must use
  // the same limit or the reader loses its place.
  void Text(std::string_view s) {
    U8(static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), 255)));
    out_.append(s.substr(0, 255));
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads back what Writer wrote. Each read returns false when the bytes run out, which lets calls
// be chained with ||. A failed read may have consumed part of a value, so parsing must stop there.
// It holds only a view: the caller's bytes must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool U8(std::uint8_t& v) {
    if (pos_ >= in_.size()) return false;
    v = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
  }
  bool U32(std::uint32_t& v) { return Unsigned(v); }
  bool U64(std::uint64_t& v) { return Unsigned(v); }
  bool I32(int& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int>(u);
    return true;
  }
  bool F32(float& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
  }
  bool F64(double& v) {
    std::uint64_t u = 0;
    if (!U64(u)) return false;
    v = std::bit_cast<double>(u);
    return true;
  }
  bool Var(std::uint64_t& v) {
    v = 0;
    // At most ten bytes are read (shifts 0 to 63), so a stream of continuation bytes cannot keep
    // the loop going. AC 02 gives 2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      v |= std::uint64_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) return true;
    }
    return false;  // longer than any 64-bit number
  }
  bool Text(std::string& s) {
    std::uint8_t n = 0;
    // pos_ never passes the size, so the subtraction cannot wrap; comparing pos_ + n is not
    // needed.
    if (!U8(n) || in_.size() - pos_ < n) return false;
    s.assign(in_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  // A little-endian unsigned number of sizeof(T) bytes.
  template <class T>
  bool Unsigned(T& v) {
    v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      // The byte is widened to T before the shift; as an int it could not be shifted by up to 56
      // bits.
      v |= static_cast<T>(T{b} << (8 * i));
    }
    return true;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
};

// One span: bits 0-1 the axis + 1, bit 2 the boost, bits 3-4 the axis seen + 1.
std::uint8_t SpanByte(const StepInput& in) {
  // Needs axis and seen in -1..1. Gas with a boost and nothing seen is 2 | 4 | (1 << 3) = 14. A
  // field of 3 has no meaning, and ParseRecord refuses it.
  return static_cast<std::uint8_t>((in.axis + 1) | (in.boost ? 4 : 0) | ((in.seen + 1) << 3));
}

// A frame length as the change from the one before, small either way: 0, -1, 1, -2, 2, ...
std::uint64_t ZigZag(std::int64_t v) {
  // The sign moves to the lowest bit so that small negative changes stay short in Var: -2 becomes
  // 3 and 2 becomes 4. Without it a negative number would take ten bytes.
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// Returns false so that a bool function can report and return in one statement; a null `error`
// means the caller wants no text.
bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

}  // namespace

std::string SerializeRecord(const RunRecord& r) {
  Writer w;
  w.Text(r.build);
  w.U64(r.seed);
  w.I32(r.scene);
  w.I32(r.map);
  w.I32(r.car);
  // No count is written, so changing the size of partLevels changes the format.
  for (int level : r.partLevels) w.I32(level);
  w.U8(r.doubleCoins ? 1 : 0);
  w.I32(r.bestDistance);
  w.I32(r.challengeTarget);
  w.F32(r.distance);
  w.I32(r.gold);
  w.Text(r.reason);
  w.U32(static_cast<std::uint32_t>(r.input.Spans().size()));
  for (const InputTrack::Span& s : r.input.Spans()) {
    w.U8(SpanByte(s.value));
    w.U32(s.count);
  }
  w.F64(r.stepPhase);
  w.Var(r.frames.Spans().size());
  // Starting from 0 makes the first difference the first length itself. Lengths 20, 22, 21 become
  // 20, 2, -1 and are written as 40, 4, 1. ParseRecord's running sum must start from 0 too.
  std::int64_t previous = 0;
  for (const FrameTrack::Span& s : r.frames.Spans()) {
    w.Var(ZigZag(static_cast<std::int64_t>(s.value) - previous));
    w.Var(s.count);
    previous = s.value;
  }
  return w.Take();
}

std::optional<RunRecord> ParseRecord(std::string_view bytes, std::string* error) {
  Reader in(bytes);
  RunRecord r;
  auto fail = [error](const char* what) -> std::optional<RunRecord> {
    Fail(error, what);
    return std::nullopt;
  };
  if (!in.Text(r.build) || !in.U64(r.seed) || !in.I32(r.scene) || !in.I32(r.map) || !in.I32(r.car))
    return fail("the record's header is cut short");
  for (int& level : r.partLevels)
    if (!in.I32(level)) return fail("the record's part levels are cut short");
  std::uint8_t doubled = 0;
  if (!in.U8(doubled) || doubled > 1) return fail("the record's coin flag is damaged");
  r.doubleCoins = doubled == 1;
  if (!in.I32(r.bestDistance) || r.bestDistance < 0) return fail("the record's best distance is damaged");
  if (!in.I32(r.challengeTarget) || r.challengeTarget < -1) return fail("the record's challenge target is damaged");
  if (!in.F32(r.distance) || !in.I32(r.gold) || !in.Text(r.reason)) return fail("the record's outcome is cut short");
  constexpr int kMaxIndex = 1000;  // far beyond any map, vehicle or level the tables hold
  if (r.scene < 0 || r.scene > kMaxIndex || r.map < 0 || r.map > kMaxIndex || r.car < 0 || r.car > kMaxIndex)
    return fail("the record's map or vehicle is out of range");
  for (int level : r.partLevels)
    if (level < 0 || level > kMaxIndex) return fail("the record's part levels are out of range");
  std::uint32_t spans = 0;
  if (!in.U32(spans)) return fail("the record's input is cut short");
  // The claimed count reserves no memory; a false one ends at the first read past the end of the
  // bytes.
  for (std::uint32_t i = 0; i < spans; ++i) {
    std::uint8_t code = 0;
    std::uint32_t steps = 0;
    if (!in.U8(code) || !in.U32(steps)) return fail("the record's input is cut short");
    if ((code & 3) == 3 || ((code >> 3) & 3) == 3 || code > 31 || steps == 0)
      return fail("the record's input holds an unknown step");
    // Tested before the span is added, in 64 bits, so a huge step count can neither wrap the sum
    // nor enter the track.
    if (r.input.Steps() + steps > kMaxRecordSteps) return fail("the record's input is longer than any run");
    r.input.AppendSpan(
        {{static_cast<int>(code & 3) - 1, (code & 4) != 0, static_cast<int>((code >> 3) & 3) - 1}, steps});
  }
  // A phase is less than one physics step (50 a second); NaN fails the comparison too.
  if (!in.F64(r.stepPhase) || !(r.stepPhase >= 0 && r.stepPhase < 1)) return fail("the record's step phase is damaged");
  std::uint64_t frameSpans = 0;
  if (!in.Var(frameSpans)) return fail("the record's frames are cut short");
  std::int64_t quanta = 0;
  for (std::uint64_t i = 0; i < frameSpans; ++i) {
    std::uint64_t delta = 0, frames = 0;
    if (!in.Var(delta) || !in.Var(frames)) return fail("the record's frames are cut short");
    // Twice the maximum is the zigzag form of the largest possible rise. Capping the change first
    // keeps the sum below from overflowing.
    if (delta > 2ull * kMaxFrameQuanta) return fail("the record holds a frame longer than any");
    quanta += UnZigZag(delta);
    if (quanta < 0 || quanta > static_cast<std::int64_t>(kMaxFrameQuanta) || frames == 0)
      return fail("the record holds a frame longer than any");
    // `frames` is a full 64-bit number, so it is tested alone first: added straight away it could
    // wrap to a small total. The cap also makes the 32-bit cast below lossless.
    if (frames > kMaxRecordFrames || r.frames.Frames() + frames > kMaxRecordFrames)
      return fail("the record's frames are more than any run has");
    r.frames.AppendSpan({static_cast<std::uint32_t>(quanta), static_cast<std::uint32_t>(frames)});
  }
  if (!in.AtEnd()) return fail("the record has bytes past its end");
  return r;
}

bool SaveRecordFile(const std::string& path, const RunRecord& record, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << EncodeGhostCode(record) << "\n";
  // Closing flushes the last bytes, so the test has to come after it to notice a failed write. A
  // failed open shows up in the same test.
  out.close();
  if (!out) return Fail(error, "the record file cannot be written");
  return true;
}

std::optional<RunRecord> LoadRecordFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "the record file cannot be read");
    return std::nullopt;
  }
  // A record file is one code; anything far longer is not one.
  std::string text(kMaxCodeLength + 2, '\0');
  // A file shorter than the buffer sets the stream's fail bit, which is expected here; gcount
  // tells how much arrived. The buffer exceeds the cap, so an overlong file stays overlong instead
  // of being cut to an acceptable length.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  GhostCodeResult decoded = DecodeGhostCode(text);
  if (!decoded.record) {
    if (error) *error = decoded.message;
    return std::nullopt;
  }
  // The explicit move is needed because a member is not moved on return by itself; the tracks
  // would be copied.
  return std::move(decoded.record);
}

}  // namespace replay
