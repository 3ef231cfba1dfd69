// The run record, its text code and the refusals of codes that are damaged, foreign or too big.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cmath>
#include <string>

#include "replay/build_identity.h"
#include "replay/ghost_code.h"
#include "replay/input_track.h"
#include "replay/run_record.h"

namespace {

// A record with every kind of content the code must carry: a full 64-bit seed, part levels, a
// boost, pauses and a fractional phase. Its 6001 steps form five spans, which is what lets the
// text stay short. Other tests spoil copies of it, so it has to remain a record that ParseRecord
// accepts.
replay::RunRecord SampleRecord() {
  replay::RunRecord r;
  r.build = replay::BuildIdentity();
  r.seed = 0x1234567890abcdefull;
  r.scene = 3;
  r.map = 2;
  r.car = 4;
  r.partLevels = {1, 0, 5, 2};
  r.doubleCoins = true;
  r.distance = 1234;
  r.gold = 560;
  r.reason = "fuel";
  // Two minutes of driving: gas, a boost, coasting, a brake tap, gas again.
  for (int i = 0; i < 3000; ++i) r.input.Push({1, false});
  r.input.Push({1, true});
  for (int i = 0; i < 1500; ++i) r.input.Push({0, false});
  for (int i = 0; i < 40; ++i) r.input.Push({-1, false});
  for (int i = 0; i < 1460; ++i) r.input.Push({1, false});
  // Its frames: a steady display with a few late ones and a pause; a challenge's target.
  for (int i = 0; i < 7000; ++i) r.frames.Push(i % 700 == 699 ? 13 : 10);
  // Frames of length 0 are stored too; a pause still has a frame count.
  for (int i = 0; i < 300; ++i) r.frames.Push(0);
  r.stepPhase = 0.0125;
  r.challengeTarget = 1500;
  return r;
}

TEST(FrameTrack, KeepsRunsOfOneLengthAndEveryChange) {
  replay::FrameTrack t;
  // The seven frames become four spans: three of 10, two of 0, one of 11 and one of 10. The last
  // 10 does not join the first, since only neighbours merge.
  for (std::uint32_t q : {10u, 10u, 10u, 0u, 0u, 11u, 10u}) t.Push(q);
  EXPECT_EQ(t.Frames(), 7u);
  EXPECT_EQ(t.Spans().size(), 4u);
  EXPECT_EQ(t.At(2), 10u);
  EXPECT_EQ(t.At(3), 0u);
  EXPECT_EQ(t.At(5), 11u);
  EXPECT_EQ(t.At(6), 10u);
  EXPECT_EQ(t.At(7), 0u) << "past the end a frame advances nothing";
}

TEST(FrameQuantiser, LosesNoTimeAcrossFrames) {
  struct Case {
    const char* name;
    double seconds;  // each frame's length
    int frames;
  };
  // A 60 Hz frame is 10 quanta, but a 144 Hz frame is about 4.17. Rounding each to 4 would give
  // 5760 instead of 6000 over 1440 frames, so the remainder must carry over. The total may be off
  // by one quantum, however many frames there are.
  for (const Case& c : {Case{"60 Hz", 1.0 / 60, 600}, Case{"144 Hz", 1.0 / 144, 1440}, Case{"odd", 0.0171, 777},
                        Case{"nothing", 0, 50}}) {
    SCOPED_TRACE(c.name);
    replay::FrameQuantiser q;
    double quanta = 0;
    for (int i = 0; i < c.frames; ++i) quanta += q.Take(c.seconds);
    EXPECT_NEAR(quanta / replay::kFrameQuantaPerSecond, c.seconds * c.frames, 1 / replay::kFrameQuantaPerSecond);
  }
  replay::FrameQuantiser steady;
  // A stray 9 or 11 caused by the carried remainder would start new spans and lengthen the code,
  // so a steady display has to give exactly 10 every time.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(steady.Take(1.0 / 60), 10u) << "frame " << i;
}

TEST(InputTrack, KeepsRunsOfStepsAndEveryBoostAsItsOwnStep) {
  replay::InputTrack t;
  for (int i = 0; i < 5; ++i) t.Push({1, false});
  t.Push({1, true});
  t.Push({1, true});
  t.Push({1, false});
  t.Push({-1, false});
  EXPECT_EQ(t.Steps(), 9u);
  // Nine steps give five spans: five of gas, two separate boosts, one of gas and one of brake. The
  // two boosts are equal neighbours yet do not merge, unlike equal frames in a FrameTrack.
  EXPECT_EQ(t.Spans().size(), 5u);
  EXPECT_EQ(t.At(0), (replay::StepInput{1, false}));
  EXPECT_EQ(t.At(4), (replay::StepInput{1, false}));
  EXPECT_EQ(t.At(5), (replay::StepInput{1, true}));
  EXPECT_EQ(t.At(6), (replay::StepInput{1, true}));
  EXPECT_EQ(t.At(7), (replay::StepInput{1, false}));
  EXPECT_EQ(t.At(8), (replay::StepInput{-1, false}));
  EXPECT_EQ(t.At(9), (replay::StepInput{})) << "past the end no pedal is pressed";
}

TEST(GhostCode, RoundTripsARecordInAShortText) {
  const replay::RunRecord r = SampleRecord();
  const std::string code = replay::EncodeGhostCode(r);
  EXPECT_LT(code.size(), 240u) << "two minutes of driving should pack into a short text";
  // Pasted with the blanks and line breaks a chat or mail adds.
  const replay::GhostCodeResult back = replay::DecodeGhostCode("  " + code + "\r\n");
  ASSERT_TRUE(back.record) << back.message;
  // Compares the whole record, so the seed and the fractional phase have to survive without
  // rounding.
  EXPECT_EQ(*back.record, r);
  EXPECT_TRUE(back.textKey.empty());
}

// A code made of the given header and record bytes, as an attacker or a damaged copy would.
std::string CodeOf(std::uint8_t version, std::uint32_t length, std::uint32_t crc, const std::string& packed) {
  // Layout before base64: one version byte, the length and checksum of the unpacked record in four
  // bytes each, then the packed bytes. The numbers go lowest byte first, so 0x12345678 is stored
  // as 78 56 34 12.
  std::string bytes(1, static_cast<char>(version));
  for (std::uint32_t v : {length, crc})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  bytes += packed;
  // Base64 turns each started group of three bytes into four letters, and EVP_EncodeBlock adds a
  // closing zero byte, hence the + 1. Ten bytes need 17 places and return 16, so the resize drops
  // the zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      static_cast<int>(bytes.size()))));
  return out;
}

std::string Deflate(const std::string& raw) {
  // The bound is room enough for the worst case. compress2 then puts the real size into n, and the
  // unused tail must be cut off.
  uLongf n = compressBound(static_cast<uLong>(raw.size()));
  std::string out(n, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  out.resize(n);
  return out;
}

std::uint32_t Crc(const std::string& raw) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uInt>(raw.size())));
}

struct Refusal {
  const char* name;
  std::string code;
  replay::GhostCodeError error;
};

// Each row aims to break one thing and leave the rest valid, so the expected error points to one
// check. The version rows, for example, carry a correct length and checksum.
std::vector<Refusal> Refusals() {
  const replay::RunRecord r = SampleRecord();
  const std::string good = replay::EncodeGhostCode(r);
  const std::string raw = replay::SerializeRecord(r);
  std::string flipped = good;
  // Picks a letter that is sure to differ from the one there, so the code really changes.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  replay::RunRecord foreign = r;
  foreign.build = "crestline+0000000000";
  // A record whose input claims more steps than any run has.
  replay::RunRecord endless = r;
  endless.input = {};
  // Three spans of 4026531840 steps make about 12 billion, more than 32 bits can hold; a 32-bit
  // sum would wrap round to a smaller number. AppendSpan sets the count directly, so the record
  // itself stays tiny.
  for (int i = 0; i < 3; ++i) endless.input.AppendSpan({{1, false}, 0xF0000000u});
  const std::string endlessRaw = replay::SerializeRecord(endless);
  // A small code that inflates to far more than any record (a deflate bomb).
  const std::string bomb(8 * 1024 * 1024, 'x');
  // Eight letters decode to six bytes, fewer than the nine of the header, so that row is not a
  // code at all. Cutting eight letters from the end leaves the header readable, so that one counts
  // as damaged.
  return {
      {"empty", "   ", replay::GhostCodeError::Empty},
      {"too long", std::string(replay::kMaxCodeLength + 4, 'A'), replay::GhostCodeError::TooLong},
      {"not base64", "hello, world!", replay::GhostCodeError::NotACode},
      {"shorter than its header", good.substr(0, 8), replay::GhostCodeError::NotACode},
      {"truncated", good.substr(0, good.size() - 8), replay::GhostCodeError::Damaged},
      {"one letter changed", flipped, replay::GhostCodeError::Damaged},
      {"later version",
       CodeOf(replay::kGhostCodeVersion + 1, static_cast<std::uint32_t>(raw.size()), Crc(raw), Deflate(raw)),
       replay::GhostCodeError::UnknownVersion},
      // The first format had no frames: its runs could not be driven again exactly.
      {"first version", CodeOf(1, static_cast<std::uint32_t>(raw.size()), Crc(raw), Deflate(raw)),
       replay::GhostCodeError::UnknownVersion},
      {"wrong checksum",
       CodeOf(replay::kGhostCodeVersion, static_cast<std::uint32_t>(raw.size()), Crc(raw) ^ 1, Deflate(raw)),
       replay::GhostCodeError::Damaged},
      {"wrong length",
       CodeOf(replay::kGhostCodeVersion, static_cast<std::uint32_t>(raw.size()) - 1, Crc(raw), Deflate(raw)),
       replay::GhostCodeError::Damaged},
      {"deflate bomb",
       CodeOf(replay::kGhostCodeVersion, static_cast<std::uint32_t>(bomb.size()), Crc(bomb), Deflate(bomb)),
       replay::GhostCodeError::Damaged},
      {"endless input",
       CodeOf(replay::kGhostCodeVersion, static_cast<std::uint32_t>(endlessRaw.size()), Crc(endlessRaw),
              Deflate(endlessRaw)),
       replay::GhostCodeError::Damaged},
      {"other build", replay::EncodeGhostCode(foreign), replay::GhostCodeError::OtherBuild},
  };
}

TEST(GhostCode, RefusesEveryBadCodeWithAPlayerText) {
  for (const Refusal& c : Refusals()) {
    SCOPED_TRACE(c.name);
    const replay::GhostCodeResult r = replay::DecodeGhostCode(c.code);
    EXPECT_FALSE(r.record);
    EXPECT_EQ(r.error, c.error) << r.message;
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(r.textKey.empty());
  }
}

TEST(GhostCode, OtherBuildNamesBothBuilds) {
  replay::RunRecord r = SampleRecord();
  r.build = "crestline+0000000000";
  // Encoding accepts a record of any build; the refusal comes when it is decoded.
  const replay::GhostCodeResult back = replay::DecodeGhostCode(replay::EncodeGhostCode(r));
  EXPECT_NE(back.message.find("crestline+0000000000"), std::string::npos) << back.message;
  EXPECT_NE(back.message.find(replay::BuildIdentity()), std::string::npos) << back.message;
}

TEST(RunRecord, RefusesBytesPastTheEndAndOutOfRangeFields) {
  const replay::RunRecord r = SampleRecord();
  EXPECT_TRUE(replay::ParseRecord(replay::SerializeRecord(r)));
  EXPECT_FALSE(replay::ParseRecord(replay::SerializeRecord(r) + "x"));
  // Serialising does not check ranges, so the negative car reaches ParseRecord, which must refuse
  // it.
  replay::RunRecord negative = r;
  negative.car = -1;
  EXPECT_FALSE(replay::ParseRecord(replay::SerializeRecord(negative)));
  for (std::size_t cut = 0; cut < 40; ++cut)
    EXPECT_FALSE(replay::ParseRecord(replay::SerializeRecord(r).substr(0, cut))) << cut;
  const std::string whole = replay::SerializeRecord(r);
  // Drops between one and twelve bytes from the end, so a record that stops within its last fields
  // is refused and not filled up with defaults.
  for (std::size_t cut = whole.size() - 12; cut < whole.size(); ++cut)
    EXPECT_FALSE(replay::ParseRecord(whole.substr(0, cut))) << "frames cut at " << cut;
}

TEST(RunRecord, RefusesFramesAndPhasesNoRunHas) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*spoil)(replay::RunRecord&);
  };
  // The phase must be at least 0 and below 1. NaN has a row of its own because every ordering
  // comparison with it is false, so a test for "too small or too large" would let it through.
  const Case cases[] = {
      {"a frame longer than any", [](replay::RunRecord& r) { r.frames.Push(replay::kMaxFrameQuanta + 1); }},
      {"more frames than any run",
       [](replay::RunRecord& r) {
         // Two spans, each at the limit, so the total across spans has to be checked and not just
         // the length of one.
         for (int i = 0; i < 2; ++i) r.frames.AppendSpan({10, static_cast<std::uint32_t>(replay::kMaxRecordFrames)});
       }},
      {"a negative phase", [](replay::RunRecord& r) { r.stepPhase = -0.01; }},
      {"a phase of a second", [](replay::RunRecord& r) { r.stepPhase = 1; }},
      {"no phase at all", [](replay::RunRecord& r) { r.stepPhase = std::nan(""); }},
      {"a target below none", [](replay::RunRecord& r) { r.challengeTarget = -2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replay::RunRecord r = SampleRecord();
    c.spoil(r);
    std::string why;
    EXPECT_FALSE(replay::ParseRecord(replay::SerializeRecord(r), &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
