#include "codec/DecodeFourBit.h"

#include "codec/CoderPasses.h"
#include "codec/FourBitCode.h"

namespace velbrin {

void DecodeFourBit(std::span<const std::uint8_t> packed, std::uint8_t startPredictor,
                   std::span<std::uint8_t> decoded) {
  DecodePass<FourBitCode>(packed, startPredictor, decoded);
}

}  // namespace velbrin
