#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/RatioMode.h"
#include "platform/Message.h"

namespace velbrin {

// Resamples levels at 8000/s, on the 8-bit scale (128 + 127.5·x), to `samplesPerSecond`; empty
// when it cannot. The core has no resampler of its own: a front end that offers the lower rates
// brings one (the command line's is libsoxr's, in the importer's module).
using RateConverter = std::function<std::vector<float>(std::span<const float> levels,
                                                       std::uint32_t samplesPerSecond)>;

// Why a run at `rate` cannot go on: its front end brought no converter.
platform::Message NoConverterMessage(CodingRate rate);

// A reading at a lower rate, as it is coded: its 8-bit samples and the levels they were
// dithered from, for the optimal search.
struct SamplesAtRate {
  std::vector<std::uint8_t> samples;
  std::vector<float> levels;
};

// The 8000/s reading `samples` (and its `levels`, when it has some) at `rate`, dithered to 8
// bits: cut to whole packed bytes of either ratio (a lower-rate clip plays every code it has,
// as the header's "pcm_" array shows it) and to at most `longest` samples. Nothing when the
// converter gives nothing for a reading that has samples.
std::optional<SamplesAtRate> LowerRate(std::span<const std::uint8_t> samples,
                                       std::span<const float> levels, CodingRate rate,
                                       const RateConverter& converter, std::size_t longest);

// What plays of a clip `played` against a reading of `count` samples at 8000/s: a tick the clip
// ends before counts as silence, so that a clip cut short is not measured on its part alone.
std::vector<std::uint8_t> HeardFor(std::span<const std::uint8_t> played, std::size_t count);

}  // namespace velbrin
