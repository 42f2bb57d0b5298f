#include "job/ShapeClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "job/DitherToEightBit.h"

namespace velbrin {
namespace {

constexpr double kMidLevel = 128.0;
constexpr double kHalfRange = 127.5;  // full scale of a recording, as the importer maps it
// -45 dBFS in 8-bit steps from the mid level.
const double kQuietLevel = kHalfRange * std::pow(10.0, -45.0 / 20.0);
constexpr int kDitherSteps = 1;

bool CarriesNothing(std::span<const std::uint8_t> samples, std::span<const float> levels,
                    std::size_t i) {
  if (!levels.empty()) {
    return std::abs(static_cast<double>(levels[i]) - kMidLevel) < kQuietLevel;
  }
  return std::abs(int{samples[i]} - static_cast<int>(kMidLevel)) <= kDitherSteps;
}

void Trim(std::span<std::uint8_t> buffer, WavReadResult& read, ShapingReport& report) {
  const auto samples = buffer.first(read.sampleCount);
  std::size_t first = 0;
  while (first < samples.size() && CarriesNothing(samples, read.levels, first)) {
    ++first;
  }
  if (first == samples.size()) {
    report.onlySilence = !samples.empty();
    return;
  }
  std::size_t end = samples.size();
  while (CarriesNothing(samples, read.levels, end - 1)) {
    --end;
  }
  std::size_t begin = first - std::min<std::size_t>(first, kLeadInSamples);
  // A loop the firmware plays again is sound, whatever its level: it is kept whole, and moves
  // with the samples.
  if (read.loop && read.loop->end <= samples.size()) {
    begin = std::min<std::size_t>(begin, read.loop->start);
    end = std::max<std::size_t>(end, read.loop->end);
    read.loop->start -= static_cast<std::uint32_t>(begin);
    read.loop->end -= static_cast<std::uint32_t>(begin);
  }
  std::copy(samples.begin() + static_cast<std::ptrdiff_t>(begin),
            samples.begin() + static_cast<std::ptrdiff_t>(end), buffer.begin());
  if (!read.levels.empty()) {
    read.levels.erase(read.levels.begin() + static_cast<std::ptrdiff_t>(end), read.levels.end());
    read.levels.erase(read.levels.begin(),
                      read.levels.begin() + static_cast<std::ptrdiff_t>(begin));
  }
  report.leadingTrimmed = static_cast<std::uint32_t>(begin);
  report.trailingTrimmed = static_cast<std::uint32_t>(samples.size() - end);
  read.sampleCount = static_cast<std::uint32_t>(end - begin);
}

constexpr double kLowestLevel = kNormalizingMargin;
constexpr double kHighestLevel = 255 - kNormalizingMargin;
// Scaling dithers the clip again, which costs about as much as a gain under 1 dB brings.
const double kLeastGain = std::pow(10.0, 1.0 / 20.0);

// The factor that takes values spread about `centre` as far as the margins allow; nothing when
// that would not make them louder by kLeastGain. Scaling about the clip's own centre keeps a DC
// offset as it is: only the sound around it is amplified.
std::optional<double> GainAbout(double centre, double lowest, double highest) {
  const double down = centre - lowest;
  const double up = highest - centre;
  const double room = std::min(down > 0 ? (centre - kLowestLevel) / down : HUGE_VAL,
                               up > 0 ? (kHighestLevel - centre) / up : HUGE_VAL);
  if (std::isinf(room) || room < kLeastGain) {
    return std::nullopt;
  }
  return room;
}

template <typename Value>
double Mean(std::span<const Value> values) {
  double sum = 0;
  for (const Value value : values) {
    sum += static_cast<double>(value);
  }
  return sum / static_cast<double>(values.size());
}

// A clip trimming would call silence, about the mid level or about its own centre, is noise at
// most: amplified, it would become loud noise.
bool AllSilence(std::span<const std::uint8_t> samples, std::span<const float> levels,
                double centre) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double value = levels.empty() ? samples[i] : levels[i];
    const double quiet = levels.empty() ? kDitherSteps : kQuietLevel;
    if (!CarriesNothing(samples, levels, i) && std::abs(value - centre) > quiet) {
      return false;
    }
  }
  return true;
}

// The recording's levels scaled about their centre and dithered to 8 bits again.
std::optional<double> NormalizeLevels(std::span<std::uint8_t> samples, std::vector<float>& levels) {
  const double centre = Mean(std::span<const float>(levels));
  if (AllSilence(samples, levels, centre)) {
    return std::nullopt;
  }
  const auto [lowest, highest] = std::minmax_element(levels.begin(), levels.end());
  const std::optional<double> gain = GainAbout(centre, *lowest, *highest);
  if (!gain) {
    return std::nullopt;
  }
  for (float& level : levels) {
    level = static_cast<float>(centre + *gain * (static_cast<double>(level) - centre));
  }
  DitherLevels(levels, samples);
  return gain;
}

// An 8-bit recording's samples scaled about their centre, rounded; the scaled levels stay for the
// optimal encoder to aim at.
std::optional<double> NormalizeSamples(std::span<std::uint8_t> samples,
                                       std::vector<float>& levels) {
  if (samples.empty()) {
    return std::nullopt;
  }
  const double centre = Mean(std::span<const std::uint8_t>(samples));
  if (AllSilence(samples, {}, centre)) {
    return std::nullopt;
  }
  const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
  const std::optional<double> gain = GainAbout(centre, *lowest, *highest);
  if (!gain) {
    return std::nullopt;
  }
  levels.resize(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double level = centre + *gain * (samples[i] - centre);
    levels[i] = static_cast<float>(level);
    samples[i] = static_cast<std::uint8_t>(std::clamp(std::lround(level), 0L, 255L));
  }
  return gain;
}

}  // namespace

ShapingReport ShapeClip(const ClipShaping& shaping, std::span<std::uint8_t> samples,
                        WavReadResult& read) {
  ShapingReport report;
  if (shaping.trim) {
    Trim(samples, read, report);
  }
  if (shaping.normalize) {
    const auto clip = samples.first(read.sampleCount);
    report.gain = read.levels.empty() ? NormalizeSamples(clip, read.levels)
                                      : NormalizeLevels(clip, read.levels);
  }
  return report;
}

}  // namespace velbrin
