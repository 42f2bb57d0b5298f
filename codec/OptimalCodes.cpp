#include "codec/OptimalCodes.h"

#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void OptimalFourBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                         std::span<std::uint8_t> codes, PostFilter filter) {
  SearchOptimalCodes<FourBitCode>(targets, startPredictor, codes, 1, filter);
}

void OptimalTwoBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes, PostFilter filter) {
  SearchOptimalCodes<TwoBitCode>(targets, startPredictor, codes, 1, filter);
}

PostFilter CloserOptimalFourBitCodes(std::span<const FineLevel> targets,
                                     std::uint8_t startPredictor, std::span<std::uint8_t> codes) {
  return SearchCloserCodes<FourBitCode>(targets, startPredictor, codes);
}

PostFilter CloserOptimalTwoBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                                    std::span<std::uint8_t> codes) {
  return SearchCloserCodes<TwoBitCode>(targets, startPredictor, codes);
}

}  // namespace velbrin
