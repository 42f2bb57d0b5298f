#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// What the player does to each decoded sample before it plays it. A clip carries its own, so that
// one bank may hold filtered and plain clips.
enum class PostFilter : std::uint8_t {
  Off = 0,
  TwoTap = 1,  // the mean of the sample and the one before, rounded up: (y + y1 + 1) >> 1
};

// How a run chooses a clip's post filter.
enum class PostFilterChoice {
  Off,   // never: the clip plays as it always did
  Auto,  // per clip, only where it brings the output closer to the recording
  On,    // always
};

// The two-tap filter's output for decoded sample `sample` after `previous`. Both are the
// predictor's unsigned bytes, so a predictor that wraps is averaged across the wrap, as an 8-bit
// player computes it.
constexpr std::uint8_t TwoTapOutput(std::uint8_t sample, std::uint8_t previous) {
  return static_cast<std::uint8_t>((unsigned{sample} + previous + 1) >> 1);
}

// Filters decoded samples in place; the sample before the first is the start predictor, which is
// where the decoder stands before its first code.
inline void ApplyPostFilter(PostFilter filter, std::uint8_t startPredictor,
                            std::span<std::uint8_t> decoded) {
  if (filter != PostFilter::TwoTap) {
    return;
  }
  std::uint8_t previous = startPredictor;
  for (std::uint8_t& sample : decoded) {
    const std::uint8_t plain = sample;
    sample = TwoTapOutput(plain, previous);
    previous = plain;
  }
}

}  // namespace velbrin
