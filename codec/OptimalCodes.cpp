#include "codec/OptimalCodes.h"

#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void OptimalFourBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                         std::span<std::uint8_t> codes) {
  SearchOptimalCodes<FourBitCode>(targets, startPredictor, codes);
}

void OptimalTwoBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes) {
  SearchOptimalCodes<TwoBitCode>(targets, startPredictor, codes);
}

}  // namespace velbrin
