#pragma once

// The recordings a soak test converts over and over: valid clips of many lengths, recordings the
// importer converts, and files that must be refused, written once into a folder.
#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace velbrin::testing {

class SoakInputs {
 public:
  SoakInputs() {
    std::mt19937 random(7);
    for (std::size_t count : {0, 1, 2, 3, 7, 100, 999, 4096, 20001, 65536}) {
      Add("clip" + std::to_string(count) + ".wav", PlainWav(Wave(count, random)));
    }
    // Converted by the importer: 16-bit stereo at 11025/s.
    std::vector<std::uint8_t> stereo;
    for (std::size_t i = 0; i < 4000; ++i) {
      const auto value = static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
      for (int channel = 0; channel < 2; ++channel) {
        stereo.push_back(static_cast<std::uint8_t>(value & 0xff));
        stereo.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
      }
    }
    Add("stereo16.wav", WavBuilder().Riff().Format(2, 11025, 16).Data(stereo).Bytes());
    // Refused, each for its own reason.
    Add("garbage.wav", Wave(3000, random));
    Add("empty.wav", {});
    std::vector<std::uint8_t> cut = PlainWav(Wave(500, random));
    cut.resize(30);
    Add("cut.wav", cut);
    Add("rifx.wav", WavBuilder().Riff("RIFX").Format().Data(Wave(50, random)).Bytes());
    Add("too-long.wav", PlainWav(Wave(65537, random)));
    files_.push_back(folder_ / "missing.wav");
  }

  const std::vector<std::filesystem::path>& files() const { return files_; }

 private:
  static std::vector<std::uint8_t> Wave(std::size_t count, std::mt19937& random) {
    std::vector<std::uint8_t> samples(count);
    int level = 128;
    for (std::uint8_t& sample : samples) {
      level = std::clamp(level + static_cast<int>(random() % 21) - 10, 0, 255);
      sample = static_cast<std::uint8_t>(level);
    }
    return samples;
  }

  void Add(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    files_.push_back(folder_ / name);
    WriteFile(files_.back(), bytes);
  }

  TempDir folder_;
  std::vector<std::filesystem::path> files_;
};

// The heap in use now: what a leak would grow. Under AddressSanitizer its allocator's count, since
// its quarantine keeps freed blocks mapped and would hide the figure in the resident size.
inline std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// How much a soak may end above its state after the first runs, when every cache has filled.
inline constexpr std::size_t kSoakGrowthAllowed = std::size_t{1} << 20;

}  // namespace velbrin::testing
