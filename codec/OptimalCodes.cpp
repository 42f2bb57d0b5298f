#include "codec/OptimalCodes.h"

#include "codec/FourBitCode.h"
#include "codec/OptimalCodeSearch.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void OptimalFourBitCodes(std::span<const std::uint8_t> samples, std::uint8_t startPredictor,
                         std::span<std::uint8_t> codes) {
  SearchOptimalCodes<FourBitCode>(samples, startPredictor, codes);
}

void OptimalTwoBitCodes(std::span<const std::uint8_t> samples, std::uint8_t startPredictor,
                        std::span<std::uint8_t> codes) {
  SearchOptimalCodes<TwoBitCode>(samples, startPredictor, codes);
}

}  // namespace velbrin
