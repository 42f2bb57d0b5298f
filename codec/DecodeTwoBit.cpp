#include "codec/DecodeTwoBit.h"

#include "codec/CoderPasses.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

void DecodeTwoBit(std::span<const std::uint8_t> packed, std::uint8_t startPredictor,
                  std::span<std::uint8_t> decoded) {
  DecodePass<TwoBitCode>(packed, startPredictor, decoded);
}

}  // namespace velbrin
