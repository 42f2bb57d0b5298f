#pragma once

#include <optional>
#include <span>
#include <vector>

#include <cstdint>

#include "wav/WavRecords.h"

namespace velbrin {

// How many samples `frames` at `rate` come to at the playback rate, unrounded; the resampler
// delivers this rounded, give or take one.
double PlaybackSampleCount(double frames, std::uint32_t rate);

// Resamples mono samples at `rate` to the playback rate with libsoxr's high-quality linear-phase
// filter: the band up to about 3.65 kHz is kept flat, everything above 4 kHz is removed rather
// than folded back. Samples already at the playback rate are copied. Nothing when libsoxr fails.
std::optional<std::vector<float>> ResampleToPlaybackRate(std::span<const float> samples,
                                                         std::uint32_t rate);

}  // namespace velbrin
