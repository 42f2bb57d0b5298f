#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"

namespace velbrin {

// What a codec made of a clip of any length, in buffers sized to it: a sound bank's clip may be
// far longer than a SampleBuffer holds.
struct LongCodedClip {
  std::uint8_t valpredInitial = 0;  // the decoder's start predictor
  RatioMode ratio = RatioMode::FourBit;
  PostFilter filter = PostFilter::Off;  // what the player does to the decoded samples
  std::vector<std::uint8_t> packed;     // the codes packed, a last partly filled byte included
  // What the decoder gives, a sample per code, filtered; at a lower rate the player's ticks play
  // these interpolated (PlaybackInterpolation.h), which is left to the caller.
  std::vector<std::uint8_t> decoded;

  // Whole bytes only, as the exported arrays hold them.
  std::span<const std::uint8_t> WholePacked() const {
    return std::span(packed).first(
        WholePackedBytes(static_cast<std::uint32_t>(decoded.size()), ratio));
  }
};

// Codes `samples` as CodeClip codes them, the optimal encoder aiming at `levels` when there are
// some, or at a lower rate at the player's ticks of `ticks` as CodeClip's: for a clip a
// SampleBuffer holds, the same start predictor, packed codes and decoded samples (before the
// interpolation). Requires a known ratio, samples.size() < 2^32, `levels` empty or as long as
// `samples` and, for the optimal encoder, samples.size() <= kLongestSearch.
LongCodedClip CodeLongClip(std::span<const std::uint8_t> samples, const CodingChoice& choice,
                           std::span<const float> levels = {}, TickRecording ticks = {});

}  // namespace velbrin
