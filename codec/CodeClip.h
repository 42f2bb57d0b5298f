#pragma once

#include <cstdint>
#include <span>

#include "codec/CodedClip.h"
#include "codec/CodingRate.h"
#include "codec/Encoder.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"

namespace velbrin {

// How a clip is to be coded.
struct CodingChoice {
  RatioMode ratio = RatioMode::FourBit;
  bool debug = true;  // the "bebug" box: predictor base 128 (154) instead of 0
  Encoder encoder = Encoder::Standard;
  PostFilterChoice filter = PostFilterChoice::Off;
  CodingRate rate = CodingRate::Full;  // the rate `samples` are at
  friend bool operator==(const CodingChoice&, const CodingChoice&) = default;
};

// The recording as the player's 8000/s ticks are measured against: its 8-bit samples, and its
// levels before their rounding to 8 bits when there are some (as long as the samples).
struct TickRecording {
  std::span<const std::uint8_t> samples;
  std::span<const float> levels;
};

// Codes `samples` as `choice` says, into `clip`; the optimal encoder aims at `levels`, the
// recording before its rounding to 8 bits, when there are some, and the post filter's choice per
// clip is made against them too. At a lower rate both are at that rate, and the search and the
// choice aim at the decoded samples before the player's interpolation; `decoded` is what the
// player's ticks play. At a lower rate, given `ticks` (the recording at 8000/s), the optimal
// encoder without the post filter aims at what the player's ticks play of the codes instead,
// exactly, and its choice per clip keeps whichever way's ticks come closer to `ticks`. Requires a
// known ratio, samples.size() <= LongestCodedAt(choice.rate) and `levels` empty or as long as
// `samples`.
void CodeClip(std::span<const std::uint8_t> samples, const CodingChoice& choice, CodedClip& clip,
              std::span<const float> levels = {}, TickRecording ticks = {});

}  // namespace velbrin
