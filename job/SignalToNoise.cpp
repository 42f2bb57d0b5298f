#include "job/SignalToNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/FixedDecimal.h"

namespace velbrin {
namespace {

constexpr int kMidLevel = 128;

struct EnergySums {
  std::uint64_t signal = 0;
  std::uint64_t noise = 0;

  void Add(int sample, int decoded) {
    int centred = sample - kMidLevel;
    int error = decoded - sample;
    signal += static_cast<std::uint64_t>(centred * centred);
    noise += static_cast<std::uint64_t>(error * error);
  }
};

// Sums a fixed-length lane in 32 bits (64 × 255² cannot overflow), a loop the compiler
// vectorises even at -O2; the lanes add up exactly in 64 bits.
constexpr std::size_t kLane = 64;

void AddLane(const std::uint8_t* input, const std::uint8_t* decoded, EnergySums& sums) {
  std::uint32_t signal = 0;
  std::uint32_t noise = 0;
  for (std::size_t j = 0; j < kLane; ++j) {
    int centred = input[j] - kMidLevel;
    int error = decoded[j] - input[j];
    signal += static_cast<std::uint32_t>(centred * centred);
    noise += static_cast<std::uint32_t>(error * error);
  }
  sums.signal += signal;
  sums.noise += noise;
}

double Decibels(double signal, double noise) {
  if (noise == 0) {
    return std::numeric_limits<double>::infinity();
  }
  if (signal == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  return 10 * std::log10(signal / noise);
}

}  // namespace

double SignalToNoiseDb(std::span<const float> levels, std::span<const std::uint8_t> decoded) {
  const std::size_t count = std::min(levels.size(), decoded.size());
  double signal = 0;
  double noise = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double centred = levels[i] - kMidLevel;
    const double error = decoded[i] - static_cast<double>(levels[i]);
    signal += centred * centred;
    noise += error * error;
  }
  return Decibels(signal, noise);
}

double SignalToNoiseDb(std::span<const std::uint8_t> input, std::span<const std::uint8_t> decoded) {
  std::size_t count = std::min(input.size(), decoded.size());
  EnergySums sums;
  std::size_t i = 0;
  for (; i + kLane <= count; i += kLane) {
    AddLane(&input[i], &decoded[i], sums);
  }
  for (; i < count; ++i) {
    sums.Add(input[i], decoded[i]);
  }
  return Decibels(static_cast<double>(sums.signal), static_cast<double>(sums.noise));
}

std::string DecibelText(double decibels) {
  if (std::isinf(decibels)) {
    return decibels > 0 ? "inf" : "-inf";
  }
  constexpr int kDecimals = 2;
  return platform::FixedDecimal(decibels, kDecimals);
}

}  // namespace velbrin
