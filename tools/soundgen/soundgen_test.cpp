// Checks the sounds the build ships: valid 16-bit WAVs, sensible lengths and levels, clean loops.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int> samples;
};

// Little-endian: the bytes 44 AC 00 00 (hex) read as 44100. The top byte is cast before the shift
// because it would otherwise be shifted as a signed int. The caller must make sure that four bytes
// are there.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
int U16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Walks the chunks in file order and skips unknown ones, so extra chunks before the samples do no
// harm. A file that cannot be opened reads as zero bytes and fails the size check.
bool ReadWav(const std::string& path, Wav& wav) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::uint32_t size = U32(b, at + 4);
    if (at + 8 + size > b.size()) return false;
    if (id == "fmt ") {
      if (U16(b, at + 8) != 1) return false;
      wav.channels = U16(b, at + 10);
      wav.rate = static_cast<int>(U32(b, at + 12));
      wav.bits = U16(b, at + 22);
    } else if (id == "data") {
      // The cast to int16_t restores the sign, so FF FF becomes -1 instead of 65535. An odd last
      // byte is ignored.
      for (std::size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(U16(b, at + 8 + i)));
    }
    // RIFF pads chunks to an even length without counting the pad byte: a 5-byte chunk advances by
    // 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return wav.bits == 16 && !wav.samples.empty();
}

struct Expect {
  const char* file;
  double minSeconds;
  double maxSeconds;
  bool loop;
};

const Expect kSounds[] = {
    {"coin.wav", 0.2, 0.6, false},     {"gem.wav", 0.3, 0.9, false},      {"fuel.wav", 0.3, 0.9, false},
    {"boost.wav", 0.8, 1.6, false},    {"crash.wav", 0.2, 0.8, false},    {"break.wav", 0.2, 0.8, false},
    {"land.wav", 0.1, 0.4, false},     {"click.wav", 0.02, 0.1, false},   {"reward.wav", 0.5, 1.5, false},
    {"low_fuel.wav", 0.2, 0.6, false}, {"gameover.wav", 0.8, 2.0, false}, {"music_menu.wav", 4.0, 16.0, true},
};

// The vehicles' engine loops, as the build lists them: one second each.
std::vector<Expect> AllSounds() {
  std::vector<Expect> all(std::begin(kSounds), std::end(kSounds));
  // Expect holds bare pointers, so the names live in a static vector that outlasts the returned
  // list.
  static const std::vector<std::string> engines = [] {
    std::vector<std::string> names;
    const std::string list = CRESTLINE_ENGINE_SOUNDS;
    for (std::size_t at = 0; at <= list.size();) {
      // After the last comma find() gives npos, which is clamped to the end of the list; at then
      // becomes size + 1 and the loop stops.
      const std::size_t comma = std::min(list.find(',', at), list.size());
      names.push_back(list.substr(at, comma - at));
      at = comma + 1;
    }
    return names;
  }();
  for (const std::string& e : engines) all.push_back({e.c_str(), 1.0, 1.0, true});
  return all;
}

TEST(Soundgen, EveryShippedSoundIsAUsableWav) {
  for (const Expect& e : AllSounds()) {
    SCOPED_TRACE(e.file);
    Wav wav;
    ASSERT_TRUE(ReadWav(std::string(CRESTLINE_SOUNDS_DIR) + "/" + e.file, wav));
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100);
    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    // Engine loops have equal minimum and maximum, so this slack of about 44 samples is their
    // whole tolerance.
    EXPECT_GE(seconds, e.minSeconds - 1e-3);
    EXPECT_LE(seconds, e.maxSeconds + 1e-3);

    int peak = 0;
    int maxStep = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
      peak = std::max(peak, std::abs(wav.samples[i]));
      if (i > 0) maxStep = std::max(maxStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
    }
    // Audible, with headroom: nothing reaches full scale.
    EXPECT_GT(peak, 32767 * 0.3);
    // The window is about 9830 to 26213, so the peaks passed to Normalize have to stay between 0.3
    // and 0.8.
    EXPECT_LT(peak, 32767 * 0.8);

    const int first = wav.samples.front();
    const int last = wav.samples.back();
    if (e.loop) {
      // The jump from the last sample back to the first is no larger than any step inside.
      EXPECT_LE(std::abs(first - last), maxStep);
    } else {
      // One-shots start and stop at silence, so they do not click.
      EXPECT_LT(std::abs(first), 200);
      // FadeEdges multiplies the outermost samples by zero, so 200, about 0.6% of full scale,
      // leaves ample room.
      EXPECT_LT(std::abs(last), 200);
    }
  }
}

// Every vehicle sounds like itself: no two engine loops are the same recording.
TEST(Soundgen, EngineLoopsDiffer) {
  std::vector<Wav> loops;
  for (const Expect& e : AllSounds()) {
    // rfind with position 0 matches at the start only, which makes it a prefix test.
    if (std::string(e.file).rfind("engine_", 0) != 0) continue;
    Wav wav;
    ASSERT_TRUE(ReadWav(std::string(CRESTLINE_SOUNDS_DIR) + "/" + e.file, wav)) << e.file;
    for (const Wav& other : loops) EXPECT_NE(other.samples, wav.samples) << e.file;
    loops.push_back(std::move(wav));
  }
  // Has to change together with the voice table when a vehicle is added or removed.
  EXPECT_EQ(loops.size(), 15u);
}

}  // namespace
