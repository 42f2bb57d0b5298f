#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/StepTable.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// What is done to a clip between reading and coding; nothing by default, so that a run without
// either codes the recording as it was read.
struct ClipShaping {
  bool trim = false;       // drop the leading and trailing samples that carry nothing
  bool normalize = false;  // scale a quiet recording up to what the coders take without wrapping
  friend bool operator==(const ClipShaping&, const ClipShaping&) = default;
};

// What shaping did to one clip, for the summary.
struct ShapingReport {
  std::uint32_t leadingTrimmed = 0;
  std::uint32_t trailingTrimmed = 0;
  bool onlySilence = false;    // trimming would have left nothing, so the clip stayed whole
  std::optional<double> gain;  // the factor the recording was scaled by, when it was
  friend bool operator==(const ShapingReport&, const ShapingReport&) = default;

  std::uint32_t Trimmed() const { return leadingTrimmed + trailingTrimmed; }
};

// Samples kept before the first one that carries sound, so that its onset is not cut: 5 ms.
inline constexpr std::uint32_t kLeadInSamples = 40;

// Normalizing stops this many steps short of either rail: the standard coders overshoot a
// sample by up to a quarter of their largest step (8:2; an eighth at 8:4), the dither moves a
// level by one more, and a predictor pushed past a rail wraps to the other one.
inline constexpr int kNormalizingMargin = (StepTable.back() >> 2) + 1;

// Trims and normalizes the clip `read` describes, samples[0, read.sampleCount) and read.levels,
// in place; trimming never cuts into read.loop, which it moves with the samples. A sample carries
// nothing when its level lies below -45 dBFS (0.72 of an 8-bit step from the mid level) or, for an
// 8-bit recording without levels, within the dither of the mid level (128 ± 1). Normalizing scales
// the clip about its mean, so that a DC offset stays as it is, until its peak lies
// kNormalizingMargin steps from the nearer rail; a recording with levels is dithered to 8 bits
// again, an 8-bit one rounded, keeping the scaled levels for the optimal encoder. A clip that is
// silence (as trimming judges it, about the mid level or about its mean), or that would gain less
// than 1 dB, is left as it is.
ShapingReport ShapeClip(const ClipShaping& shaping, std::span<std::uint8_t> samples,
                        WavReadResult& read);

}  // namespace velbrin
