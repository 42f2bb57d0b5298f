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

}  // namespace velbrin
