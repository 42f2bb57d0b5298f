#pragma once

#include <cstdint>
#include <span>

#include "codec/FineLevel.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"

namespace velbrin {

// The code of every sample that makes what plays closest to `targets`: the least sum of squared
// errors of the unsigned decoded byte, or its two-tap filtered output with `filter` set, against
// the level aimed at, the predictor wrapping
// modulo 256, decoding from `startPredictor` and step index 0 as the ordinary decoder does. Of
// several code sequences with that least error, the one whose last state has the lowest step
// index, then the lowest predictor, and which going back takes at each sample the lowest step
// index, then the lowest code, so that the same input always gives the same codes.
//
// Requires codes.size() >= targets.size() and targets.size() <= kLongestSearch; writes
// codes[0, targets.size()) and nothing else.
void OptimalFourBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                         std::span<std::uint8_t> codes, PostFilter filter = PostFilter::Off);
void OptimalTwoBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes, PostFilter filter = PostFilter::Off);

// The least-error codes of a clip coded at a lower rate, against what the player's 8000/s ticks
// play of it (PlayedTicks.h): `aims` holds one aim a code. Otherwise as the codes above.
void TickFourBitCodes(std::span<const TickAim> aims, std::uint8_t startPredictor,
                      std::span<std::uint8_t> codes);
void TickTwoBitCodes(std::span<const TickAim> aims, std::uint8_t startPredictor,
                     std::span<std::uint8_t> codes);

// The codes above of the way that plays closer to `targets`, plain or through the two-tap filter;
// returns that way's filter, PostFilter::Off where both are as close. Runs both searches' sweeps
// at once where the host has threads and more than one processor; on one, the plain sweep stops
// once it cannot come closer. The same requirements.
PostFilter CloserOptimalFourBitCodes(std::span<const FineLevel> targets,
                                     std::uint8_t startPredictor, std::span<std::uint8_t> codes);
PostFilter CloserOptimalTwoBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                                    std::span<std::uint8_t> codes);

}  // namespace velbrin
