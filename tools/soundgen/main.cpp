// soundgen OUTPUT_DIR: writes every sound of the game as a 16-bit WAV into OUTPUT_DIR.

#include <cstdio>
#include <filesystem>

#include "sounds.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& sound : soundgen::AllSounds()) {
    const auto path = (dir / sound.file).string();
    if (!soundgen::WriteWav(path, sound.make())) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
