#include "job/DitherToEightBit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velbrin {
namespace {

constexpr double kMidLevel = 128.0;
constexpr double kHalfRange = 127.5;  // ±1 onto 0.5 .. 255.5: full scale either way, no clipping
constexpr double kLowest = 0.0;
constexpr double kHighest = 255.0;
constexpr std::uint32_t kDitherSeed = 0x2545F491U;

// Marsaglia's xorshift32: small, fast and the same on every platform.
class DitherNoise {
 public:
  // The sum of two uniform values in [-0.5, 0.5): triangular over (-1, 1) steps.
  double Next() { return Uniform() - Uniform(); }

 private:
  double Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_ >> 8) * 0x1p-24;
  }

  std::uint32_t state_ = kDitherSeed;
};

std::uint8_t RoundToByte(double level) {
  return static_cast<std::uint8_t>(std::clamp(std::floor(level + 0.5), kLowest, kHighest));
}

// Full scale itself (±1) is in range; only what lies past it is clipped.
bool BeyondRange(double level) {
  return level < kLowest - 0.5 || level > kHighest + 0.5;
}

// A sample that lies exactly on an 8-bit level has no rounding error for the dither to spread, so
// it is taken as it is, as sox's automatic dither leaves such samples: digital silence stays
// silent instead of becoming noise of ±1 step. With ±1 onto 0.5 .. 255.5 only silence itself
// lies on a level; the noise still advances, so the other samples keep the dither they had.
bool OnALevel(double level) {
  return level == std::floor(level);
}

// Dithers the levels LevelOf(i) for i in [0, count) into out; returns how many were clipped.
template <class LevelOf>
std::uint32_t DitherEach(std::size_t count, LevelOf levelOf, std::span<std::uint8_t> out) {
  DitherNoise noise;
  std::uint32_t clipped = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double level = levelOf(i);
    const double dither = noise.Next();
    if (std::isnan(level)) {
      out[i] = static_cast<std::uint8_t>(kMidLevel);
      ++clipped;
      continue;
    }
    if (BeyondRange(level)) {
      ++clipped;
    }
    out[i] = RoundToByte(OnALevel(level) ? level : level + dither);
  }
  return clipped;
}

}  // namespace

std::uint32_t DitherToEightBit(std::span<const float> samples, std::span<std::uint8_t> out) {
  return DitherEach(
      samples.size(),
      [samples](std::size_t i) { return kMidLevel + kHalfRange * static_cast<double>(samples[i]); },
      out);
}

std::uint32_t DitherLevels(std::span<const float> levels, std::span<std::uint8_t> out) {
  return DitherEach(
      levels.size(), [levels](std::size_t i) { return static_cast<double>(levels[i]); }, out);
}

std::vector<float> EightBitLevels(std::span<const float> samples) {
  std::vector<float> levels(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double level = kMidLevel + kHalfRange * static_cast<double>(samples[i]);
    levels[i] = static_cast<float>(std::isnan(level) ? kMidLevel : level);
  }
  return levels;
}

void CopyEightBit(std::span<const float> samples, std::span<std::uint8_t> out) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    out[i] = RoundToByte(kMidLevel + kMidLevel * static_cast<double>(samples[i]));
  }
}

}  // namespace velbrin
