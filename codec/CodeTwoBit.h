#pragma once

#include <cstdint>
#include <span>

#include "codec/CodedClip.h"
#include "codec/Encoder.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"

namespace velbrin {

// Encodes `samples` into 2-bit codes, four per packed byte (earliest in the top bits), then
// decodes them again as a player would.
//
// Requires samples.size() <= kSampleBufferSize. Writes clip's count, ratio and valpredInitial,
// codes[0, n), packed[0, (n + 3) / 4) and decoded[0, n) for n samples, and no other byte. The
// start predictor is (154 - |x1 - x0|) mod 256 over the first two samples with `debug` set, the
// same from 0 with it clear; a clip of one sample or none starts from that base.
//
// With Encoder::Optimal the codes are those of least total squared error (OptimalCodes.h) instead,
// for the same decoder from the same start predictor: against `levels`, the recording's samples
// before their rounding to 8 bits (as long as `samples`), when there are some. `filter` chooses
// the post filter (CodeRun.h's CodeInto): with it, `decoded` is the filtered output. Given
// `tickTargets`, the 8000/s levels a clip coded at a lower rate plays against, the optimal encoder
// without the filter aims at the ticks the player interpolates (CodeRunForTicks).
void CodeTwoBit(std::span<const std::uint8_t> samples, bool debug, CodedClip& clip,
                Encoder encoder = Encoder::Standard, std::span<const float> levels = {},
                PostFilterChoice filter = PostFilterChoice::Off, TickTargets tickTargets = {});

}  // namespace velbrin
