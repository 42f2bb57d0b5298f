#include "codec/OptimalCodes.h"

#include <cstddef>
#include <thread>

#include "codec/FourBitCode.h"
#include "codec/JoiningThread.h"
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

void TickFourBitCodes(std::span<const TickAim> aims, std::uint8_t startPredictor,
                      std::span<std::uint8_t> codes) {
  SearchTickCodes<FourBitCode>(aims, startPredictor, codes);
}

void TickTwoBitCodes(std::span<const TickAim> aims, std::uint8_t startPredictor,
                     std::span<std::uint8_t> codes) {
  SearchTickCodes<TwoBitCode>(aims, startPredictor, codes);
}

namespace {

// Both ways' sweeps at once where the host has a second processor to run them on.
std::size_t ChoiceThreads() {
  return kHostRunsThreads && std::thread::hardware_concurrency() != 1 ? 2 : 1;
}

}  // namespace

PostFilter CloserOptimalFourBitCodes(std::span<const FineLevel> targets,
                                     std::uint8_t startPredictor, std::span<std::uint8_t> codes) {
  return SearchCloserCodes<FourBitCode>(targets, startPredictor, codes, ChoiceThreads());
}

PostFilter CloserOptimalTwoBitCodes(std::span<const FineLevel> targets, std::uint8_t startPredictor,
                                    std::span<std::uint8_t> codes) {
  return SearchCloserCodes<TwoBitCode>(targets, startPredictor, codes, ChoiceThreads());
}

}  // namespace velbrin
