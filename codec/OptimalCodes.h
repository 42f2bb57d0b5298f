#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// The code of every sample that makes the decoded samples closest to `samples`: the least sum of
// squared errors of the unsigned decoded byte against the input, the predictor wrapping modulo
// 256, decoding from `startPredictor` and step index 0 as the ordinary decoder does. Of several
// code sequences with that least error, the one whose last state has the lowest step index, then
// the lowest predictor, and which going back takes at each sample the lowest step index, then the
// lowest code, so that the same input always gives the same codes.
//
// Requires codes.size() >= samples.size() and samples.size() <= 65536; writes
// codes[0, samples.size()) and nothing else.
void OptimalFourBitCodes(std::span<const std::uint8_t> samples, std::uint8_t startPredictor,
                         std::span<std::uint8_t> codes);
void OptimalTwoBitCodes(std::span<const std::uint8_t> samples, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes);

}  // namespace velbrin
