#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <span>
#include <vector>

#include "codec/SampleBuffer.h"

namespace velbrin::testing {

// Writes interleaved samples of full scale ±1 in any format libsndfile writes (SF_FORMAT_*).
inline bool WriteRecording(const std::filesystem::path& path, int format, int channels, int rate,
                           std::span<const float> interleaved) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    return false;
  }
  sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
  bool written = sf_writef_float(file, interleaved.data(), frames) == frames;
  return sf_close(file) == 0 && written;
}

// A sine of `amplitude` (full scale 1), or a linear sweep from `hz` to `toHz` when it is given.
inline std::vector<float> Tone(double hz, double amplitude, int rate, double seconds,
                               double toHz = 0) {
  const auto count = static_cast<std::size_t>(std::lround(seconds * rate));
  const double end = toHz > 0 ? toHz : hz;
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    double phase = 2 * std::numbers::pi * (hz * t + (end - hz) * t * t / (2 * seconds));
    samples[i] = static_cast<float>(amplitude * std::sin(phase));
  }
  return samples;
}

// Puts `left` on the first channel of `channels` and silence on the others.
inline std::vector<float> OnFirstChannel(std::span<const float> left, int channels) {
  std::vector<float> interleaved(left.size() * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < left.size(); ++i) {
    interleaved[i * static_cast<std::size_t>(channels)] = left[i];
  }
  return interleaved;
}

// The first `count` samples as levels of full scale ±1 around the mid level 128.
inline std::vector<double> Levels(const SampleBuffer& samples, std::uint32_t count) {
  std::vector<double> levels(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    levels[i] = (samples[i] - 128.0) / 127.5;
  }
  return levels;
}

inline double Rms(std::span<const double> levels) {
  double sum = 0;
  for (double level : levels) {
    sum += level * level;
  }
  return levels.empty() ? 0 : std::sqrt(sum / static_cast<double>(levels.size()));
}

// The amplitude of the component at `hz` (Goertzel), for levels at 8000/s.
inline double AmplitudeAt(std::span<const double> levels, double hz) {
  const double w = 2 * std::numbers::pi * hz / 8000.0;
  const double coefficient = 2 * std::cos(w);
  double previous = 0;
  double beforePrevious = 0;
  for (double level : levels) {
    double current = level + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  double power = previous * previous + beforePrevious * beforePrevious -
                 coefficient * previous * beforePrevious;
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(levels.size());
}

// The frequency, in whole hertz, of the strongest component below 4 kHz.
inline int StrongestFrequency(std::span<const double> levels) {
  int strongest = 0;
  double best = 0;
  for (int hz = 1; hz < 4000; ++hz) {
    double amplitude = AmplitudeAt(levels, hz);
    if (amplitude > best) {
      best = amplitude;
      strongest = hz;
    }
  }
  return strongest;
}

}  // namespace velbrin::testing
