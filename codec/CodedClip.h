#pragma once

#include <cstdint>
#include <span>

#include "codec/CodingRate.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "codec/SampleBuffer.h"

namespace velbrin {

// What a codec made of one clip: its codes, packed and one per byte, the samples a player plays
// from them and the predictor it starts from. Fixed buffers, so a run allocates nothing per
// sample; each run owns its own.
struct CodedClip {
  std::uint32_t count = 0;          // samples coded, at most kSampleBufferSize
  std::uint8_t valpredInitial = 0;  // the decoder's start predictor
  RatioMode ratio = RatioMode::FourBit;
  PostFilter filter = PostFilter::Off;  // what the player does to the decoded samples
  CodingRate rate = CodingRate::Full;   // the codes' rate
  std::uint32_t playedCount = 0;        // the player's ticks: PlayedCount(count, rate)
  SampleBuffer codes;                   // the code of sample i at i, sign bit included
  SampleBuffer packed;                  // the codes packed, a last partly filled byte included
  // What a player reproduces at its 8000/s tick, its post filter and interpolation included.
  SampleBuffer decoded;

  std::span<const std::uint8_t> Codes() const { return std::span(codes).first(count); }
  std::span<const std::uint8_t> Decoded() const { return std::span(decoded).first(playedCount); }
  // Whole bytes only, as the exported arrays hold them.
  std::span<const std::uint8_t> WholePacked() const {
    return std::span(packed).first(WholePackedBytes(count, ratio));
  }
};

}  // namespace velbrin
