/*
 * Holds the recipes for the game's effects, the menu music and the engine loops. A recipe draws
 * notes and shaped noise into a buffer with the synth functions; the one-shots then pass through
 * Finish, which sets the level and fades the edges. The menu music and the engine loops skip
 * Finish, because a fade would break their seam. AllSounds gathers the recipes by file name, and
 * nothing is rendered until a recipe's make is called.
 */
#include "sounds.h"

#include <cmath>
#include <numbers>

#include "engine_sounds.h"
#include "wav_writer.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kEffectPeak = 0.7f;  // about -3 dBFS: loud enough, never clipping in the mixer

// Scaling to a fixed peak means that the amp values within a recipe matter only relative to each
// other. The fade comes last and covers 132 samples at each end, so a peak inside those 3 ms ends
// up lower than asked.
Buffer Finish(Buffer buf, float peak = kEffectPeak) {
  Normalize(buf, peak);
  FadeEdges(buf, 0.003);
  return buf;
}

// Two chimes, about 988 and then 1319 Hz. The second starts while the first is still fading, and
// its tail sets the length: 0.06 + 0.08 + 0.28 = 0.42 s.
Buffer Coin() {
  Buffer buf;
  AddNote(buf, {.start = 0.0,
                .length = 0.05,
                .freq = Midi(83),
                .amp = 0.5f,
                .attack = 0.002,
                .release = 0.12,
                .wave = Wave::Bell});
  AddNote(buf, {.start = 0.06,
                .length = 0.08,
                .freq = Midi(88),
                .amp = 0.6f,
                .attack = 0.002,
                .release = 0.28,
                .wave = Wave::Bell});
  return Finish(buf);
}

Buffer Gem() {
  Buffer buf;
  const int notes[] = {84, 88, 91, 96};
  // Later notes get shorter releases, so the chord dies away nearly together: the first note ends
  // at 0.50 s and the last at 0.18 + 0.05 + 0.30 = 0.53 s.
  for (int i = 0; i < 4; ++i) {
    AddNote(buf, {.start = i * 0.06,
                  .length = 0.05,
                  .freq = Midi(notes[i]),
                  .amp = 0.45f,
                  .attack = 0.002,
                  .release = 0.45 - i * 0.05,
                  .wave = Wave::Bell,
                  .vibratoHz = 7,
                  .vibratoDepth = 0.004});
  }
  return Finish(buf);
}

Buffer Fuel() {
  Buffer buf;
  // A rising "fill up" with a few glugs on top.
  AddNote(buf, {.start = 0.0,
                .length = 0.35,
                .freq = Midi(60),
                .freqEnd = Midi(79),
                .amp = 0.4f,
                .attack = 0.01,
                .release = 0.15,
                .wave = Wave::Soft});
  // The glugs climb as well: the first glides from 300 to 520 Hz, the last from 570 to 850 Hz. A
  // glide takes the 0.02 s length, and the release then holds the end pitch.
  for (int i = 0; i < 4; ++i) {
    AddNote(buf, {.start = 0.04 + i * 0.08,
                  .length = 0.02,
                  .freq = 300.0 + i * 90,
                  .freqEnd = 520.0 + i * 110,
                  .amp = 0.3f,
                  .attack = 0.002,
                  .release = 0.04,
                  .wave = Wave::Sine});
  }
  // Starts just after the rising glide reaches its top at 0.35 s, and rings until 0.62 s.
  AddNote(buf, {.start = 0.36,
                .length = 0.06,
                .freq = Midi(84),
                .amp = 0.35f,
                .attack = 0.003,
                .release = 0.2,
                .wave = Wave::Bell});
  return Finish(buf);
}

Buffer Boost() {
  const std::size_t n = SamplesFor(1.2);
  Buffer air(n, 0.0f);
  Noise rnd(77u);
  for (float& s : air) s = rnd.Next();
  BandPassSweep(air, 300, 2400, 1.2);
  for (std::size_t i = 0; i < n; ++i) {
    // Here t is the fraction of the sound from 0 to 1, not seconds.
    const double t = static_cast<double>(i) / n;
    // Rises over the first eighth (0.15 s), then falls along a curve: halfway through, the level
    // is 0.5^1.5, about 0.35.
    const double env = std::min(1.0, t * 8.0) * std::pow(1.0 - t, 1.5);
    air[i] *= static_cast<float>(env);
  }
  Buffer buf;
  // Mixing into the empty buffer grows it to the full 1.2 s. The note below ends at 1.15 s, so the
  // noise decides the length.
  Mix(buf, air, 0, 1.0f);
  AddNote(buf, {.start = 0.0,
                .length = 0.7,
                .freq = 70,
                .freqEnd = 140,
                .amp = 0.35f,
                .attack = 0.03,
                .release = 0.45,
                .wave = Wave::Soft});
  return Finish(buf);
}

Buffer Crash() {
  Buffer buf;
  // A hollow "bonk" of the helmet with a dull thud under it.
  AddNote(buf, {.start = 0.0,
                .length = 0.02,
                .freq = 520,
                .freqEnd = 300,
                .amp = 0.5f,
                .attack = 0.001,
                .release = 0.25,
                .wave = Wave::Bell});
  AddNote(buf, {.start = 0.0,
                .length = 0.05,
                .freq = 140,
                .freqEnd = 45,
                .amp = 0.9f,
                .attack = 0.001,
                .release = 0.35,
                .wave = Wave::Sine});
  const std::size_t n = SamplesFor(0.15);
  Buffer hit(n);
  Noise rnd(5u);
  // The decay leaves about 1% of the level after 0.15 s (e^-4.5), so the burst can stop there
  // without an audible cut.
  for (std::size_t i = 0; i < n; ++i) hit[i] = rnd.Next() * static_cast<float>(std::exp(-30.0 * i / kSampleRate));
  LowPass(hit, 1200);
  Mix(buf, hit, 0, 1.2f);
  return Finish(buf);
}

Buffer Break() {
  // The last crack ends at 0.22 + 0.12 = 0.34 s, so this size fixes the length at 0.5 s, with
  // quiet after the cracks.
  Buffer buf(SamplesFor(0.5), 0.0f);
  // One generator serves all five cracks, so each gets different noise. A new one with the same
  // seed inside the loop would repeat the same burst.
  Noise rnd(31u);
  // Several short resonant cracks, like splintering wood.
  const double at[] = {0.0, 0.045, 0.08, 0.14, 0.22};
  const double pitch[] = {900, 1300, 700, 1100, 600};
  for (int c = 0; c < 5; ++c) {
    Buffer crack(SamplesFor(0.12));
    for (std::size_t i = 0; i < crack.size(); ++i)
      crack[i] = rnd.Next() * static_cast<float>(std::exp(-45.0 * i / kSampleRate));
    // The resonance sinks by 30% during a crack, for example from 900 to 630 Hz.
    BandPassSweep(crack, pitch[c], pitch[c] * 0.7, 4.0);
    Mix(buf, crack, SamplesFor(at[c]), c == 0 ? 1.0f : 0.6f);
  }
  AddNote(buf, {.start = 0.0,
                .length = 0.03,
                .freq = 180,
                .freqEnd = 90,
                .amp = 0.08f,
                .attack = 0.001,
                .release = 0.15,
                .wave = Wave::Sine});
  return Finish(buf);
}

// The thud lasts 0.21 s and outlives the 0.12 s of grit, so it sets the length.
Buffer Land() {
  Buffer buf;
  AddNote(buf, {.start = 0.0,
                .length = 0.03,
                .freq = 95,
                .freqEnd = 50,
                .amp = 0.9f,
                .attack = 0.002,
                .release = 0.18,
                .wave = Wave::Sine});
  Buffer grit(SamplesFor(0.12));
  Noise rnd(9u);
  for (std::size_t i = 0; i < grit.size(); ++i)
    grit[i] = rnd.Next() * static_cast<float>(std::exp(-35.0 * i / kSampleRate));
  LowPass(grit, 900);
  Mix(buf, grit, 0, 0.8f);
  return Finish(buf, 0.6f);
}

// The sound is only 34 ms long, about 1500 samples, so the 132-sample fades in Finish shape a good
// part of it, including both attacks.
Buffer Click() {
  Buffer buf;
  AddNote(buf, {.start = 0.0,
                .length = 0.004,
                .freq = 1800,
                .freqEnd = 1200,
                .amp = 0.6f,
                .attack = 0.0005,
                .release = 0.03,
                .wave = Wave::Sine});
  AddNote(buf, {.start = 0.0,
                .length = 0.002,
                .freq = 3600,
                .amp = 0.2f,
                .attack = 0.0003,
                .release = 0.01,
                .wave = Wave::Sine});
  return Finish(buf, 0.5f);
}

Buffer Reward() {
  Buffer buf;
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // The last note is held and gets the vibrato. The others pass the same depth, but AddNote
    // ignores it while vibratoHz is 0.
    const bool last = i == 3;
    AddNote(buf, {.start = i * 0.1,
                  .length = last ? 0.35 : 0.08,
                  .freq = Midi(notes[i]),
                  .amp = 0.4f,
                  .attack = 0.005,
                  .release = last ? 0.4 : 0.12,
                  .wave = Wave::Soft,
                  .vibratoHz = last ? 6.0 : 0.0,
                  .vibratoDepth = 0.006});
    AddNote(buf, {.start = i * 0.1,
                  .length = 0.04,
                  .freq = Midi(notes[i] + 12),
                  .amp = 0.15f,
                  .attack = 0.002,
                  .release = 0.2,
                  .wave = Wave::Bell});
  }
  // Enters with the last melody note at 0.3 s and ends with it at 1.05 s, so the chord closes as
  // one.
  AddNote(buf, {.start = 0.3,
                .length = 0.4,
                .freq = Midi(60),
                .amp = 0.25f,
                .attack = 0.01,
                .release = 0.35,
                .wave = Wave::Triangle});
  return Finish(buf);
}

Buffer LowFuel() {
  Buffer buf;
  AddNote(buf, {.start = 0.0,
                .length = 0.12,
                .freq = Midi(81),
                .amp = 0.4f,
                .attack = 0.005,
                .release = 0.06,
                .wave = Wave::Triangle});
  // The first tone has died away at 0.18 s, which leaves a gap of 20 ms before this lower one.
  AddNote(buf, {.start = 0.2,
                .length = 0.12,
                .freq = Midi(77),
                .amp = 0.4f,
                .attack = 0.005,
                .release = 0.1,
                .wave = Wave::Triangle});
  return Finish(buf, 0.55f);
}

Buffer GameOver() {
  Buffer buf;
  const int notes[] = {67, 64, 60};
  for (int i = 0; i < 3; ++i) {
    // The first two notes last 0.3 s and overlap the next start, at 0.28 s, by 20 ms. The last one
    // sinks a semitone from 60 to 59 and ends at 0.56 + 1.0 = 1.56 s.
    const bool last = i == 2;
    AddNote(buf, {.start = i * 0.28,
                  .length = last ? 0.5 : 0.2,
                  .freq = Midi(notes[i]),
                  .freqEnd = last ? Midi(59) : 0,
                  .amp = 0.45f,
                  .attack = 0.01,
                  .release = last ? 0.5 : 0.1,
                  .wave = Wave::Soft,
                  .vibratoHz = 5,
                  .vibratoDepth = last ? 0.01 : 0.0});
    AddNote(buf, {.start = i * 0.28,
                  .length = 0.2,
                  .freq = Midi(notes[i] - 12),
                  .amp = 0.2f,
                  .attack = 0.01,
                  .release = 0.2,
                  .wave = Wave::Triangle});
  }
  return Finish(buf);
}

// Eight seconds in C major (C, Am, F, G at 120 beats a minute). Notes that ring past the end
// continue at the start, so the loop has no seam.
Buffer MusicMenu() {
  constexpr double beat = 0.5;
  // Sized up front to 8 s, or 352800 samples, because AddNote with wrap never grows the buffer and
  // needs its final length to fold tails back to the start.
  Buffer buf(SamplesFor(16 * beat), 0.0f);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int bar = 0; bar < 4; ++bar) {
    const double t0 = bar * 4 * beat;
    const int root = chords[bar][0];
    // Bass on the first and third beat, two octaves under the root. A note lasts 0.85 s and the
    // next comes after 1 s, so they do not overlap.
    for (int b : {0, 2}) {
      AddNote(buf,
              {.start = t0 + b * beat,
               .length = beat * 1.4,
               .freq = Midi(root - 24),
               .amp = 0.35f,
               .attack = 0.01,
               .release = 0.15,
               .wave = Wave::Triangle},
              true);
    }
    for (int e = 0; e < 8; ++e) {
      // Cycles through the chord in eighth notes and moves up an octave halfway through the bar:
      // the first bar plays 60, 64, 67, 60, 76, 79, 72, 76.
      const int tone = chords[bar][e % 3] + (e >= 4 ? 12 : 0);
      AddNote(buf,
              {.start = t0 + e * beat / 2,
               .length = 0.05,
               .freq = Midi(tone),
               .amp = 0.1f,
               .attack = 0.003,
               .release = 0.3,
               .wave = Wave::Bell},
              true);
    }
  }
  struct M {
    double beat;
    double len;
    int note;
  };
  // Positions and lengths are in beats from the start of the loop, so an entry has to start below
  // 16.
  const M melody[] = {
      {0, 1, 76},      {1, 1, 79},    {2, 1, 84},      {3, 1, 79},  {4, 1, 81},  {5, 0.5, 79},
      {5.5, 0.5, 76},  {6, 2, 72},    {8, 1, 77},      {9, 1, 81},  {10, 1, 84}, {11, 0.5, 81},
      {11.5, 0.5, 79}, {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 1, 76}, {15, 1, 74},
  };
  // Notes sound for 80% of their written length, which separates them. The last starts at 7.5 s
  // and rings for 0.4 + 0.18 s, so its final 0.08 s lands at the start of the loop.
  for (const M& m : melody) {
    AddNote(buf,
            {.start = m.beat * beat,
             .length = m.len * beat * 0.8,
             .freq = Midi(m.note),
             .amp = 0.28f,
             .attack = 0.01,
             .release = 0.18,
             .wave = Wave::Soft,
             .vibratoHz = 5.5,
             .vibratoDepth = 0.004},
            true);
  }
  Noise rnd(2024u);
  for (int b = 0; b < 16; ++b) {
    // soft kick on the beat, a light shaker on the off-beat
    AddNote(buf,
            {.start = b * beat,
             .length = 0.01,
             .freq = 110,
             .freqEnd = 50,
             .amp = b % 2 == 0 ? 0.35f : 0.2f,
             .attack = 0.001,
             .release = 0.12,
             .wave = Wave::Sine},
            true);
    Buffer shaker(SamplesFor(0.06));
    for (std::size_t i = 0; i < shaker.size(); ++i)
      shaker[i] = rnd.Next() * static_cast<float>(std::exp(-70.0 * i / kSampleRate));
    HighPass(shaker, 5000);
    // Half a beat after the kick: 0.25 s, 0.75 s and so on.
    const std::size_t at = SamplesFor(b * beat + beat / 2);
    // Added by hand with a modulo because Mix would lengthen the buffer when a hit runs past the
    // end, and that would move the loop point.
    for (std::size_t i = 0; i < shaker.size(); ++i) buf[(at + i) % buf.size()] += shaker[i] * 0.12f;
  }
  Normalize(buf, 0.5f);
  return buf;
}

}  // namespace

const std::vector<SoundRecipe>& AllSounds() {
  static const std::vector<SoundRecipe> sounds = [] {
    std::vector<SoundRecipe> all = {
        {"coin.wav", Coin, false},        {"gem.wav", Gem, false},           {"fuel.wav", Fuel, false},
        {"boost.wav", Boost, false},      {"crash.wav", Crash, false},       {"break.wav", Break, false},
        {"land.wav", Land, false},        {"click.wav", Click, false},       {"reward.wav", Reward, false},
        {"low_fuel.wav", LowFuel, false}, {"gameover.wav", GameOver, false}, {"music_menu.wav", MusicMenu, true},
    };
    // The lambda refers to the element inside the static table of EngineVoices, not to a copy, so
    // it stays valid for as long as the recipes are used.
    for (const EngineVoice& voice : EngineVoices())
      all.push_back({voice.file, [&voice] { return EngineLoop(voice); }, true});
    return all;
  }();
  return sounds;
}

}  // namespace soundgen
