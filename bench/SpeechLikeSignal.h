#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <span>

namespace velbrin::bench {

// Fills `samples` with a clip that codes like speech at 8000 samples/s: syllables of voiced sound
// (a wandering pitch with two formants), some led by a hiss, each followed by a quiet gap. Always
// the same samples for the same length.
inline void FillSpeechLike(std::span<std::uint8_t> samples) {
  constexpr double kRate = 8000;
  constexpr std::size_t kSyllable = 1600;  // 200 ms
  constexpr std::size_t kVoiced = 1200;
  constexpr std::size_t kHiss = 300;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  std::mt19937 random(8000);
  std::uniform_real_distribution<double> unit(0, 1);
  double phase = 0;
  double pitch = 0;
  double formant1 = 0;
  double formant2 = 0;
  bool hissed = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t at = i % kSyllable;
    if (at == 0) {
      pitch = 100 + 80 * unit(random);
      formant1 = 300 + 600 * unit(random);
      formant2 = 900 + 1500 * unit(random);
      hissed = unit(random) < 0.4;
    }
    double value = 3 * (unit(random) - 0.5);  // room noise
    if (at < kVoiced) {
      const double envelope = std::sin(std::numbers::pi * static_cast<double>(at) / kVoiced);
      const double f0 = pitch * (1 + 0.05 * std::sin(kTwoPi * 5 * static_cast<double>(i) / kRate));
      phase += kTwoPi * f0 / kRate;
      double voiced = 0;
      for (int harmonic = 1; harmonic * f0 < kRate / 2; ++harmonic) {
        const double f = harmonic * f0;
        const double weight = 1 / (1 + std::pow((f - formant1) / 120, 2)) +
                              0.6 / (1 + std::pow((f - formant2) / 180, 2));
        voiced += weight * std::sin(harmonic * phase);
      }
      value += 45 * envelope * voiced;
      if (hissed && at < kHiss) {
        value += 40 * (unit(random) - 0.5);
      }
    }
    samples[i] = static_cast<std::uint8_t>(std::clamp(std::lround(128 + value), 0L, 255L));
  }
}

}  // namespace velbrin::bench
