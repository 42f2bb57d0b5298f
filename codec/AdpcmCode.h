#pragma once

#include <concepts>
#include <cstdint>

namespace velbrin {

// What one code does to a coder's state.
struct CodeEffect {
  std::uint8_t move = 0;       // added to the predictor modulo 256; a downward move wraps
  std::uint8_t nextIndex = 0;  // the step index for the next sample
  friend constexpr bool operator==(const CodeEffect&, const CodeEffect&) = default;
};

// A code kind: how many bits a code has, how the encoder picks one and what it does. Differences
// are the low 8 bits of sample - predictor, read as two's complement.
template <class Code>
concept AdpcmCode = requires(std::uint8_t value) {
  { Code::kBits } -> std::convertible_to<unsigned>;
  { Code::kDebugBase } -> std::convertible_to<std::uint8_t>;
  { Code::Choose(value, value) } -> std::same_as<std::uint8_t>;  // (step, difference)
  { Code::Effect(value, value) } -> std::same_as<CodeEffect>;    // (step index, code)
};

// The magnitude bits of a difference's code are chosen from |difference|, 0 to 128.
constexpr int Magnitude(std::uint8_t difference) {
  return difference < 128 ? difference : 256 - difference;
}

// A distance of exactly 128 counts as negative.
constexpr bool IsNegative(std::uint8_t difference) {
  return difference >= 128;
}

// The predictor move for an increment taken up or down.
constexpr std::uint8_t SignedMove(int increment, bool down) {
  return static_cast<std::uint8_t>(down ? -increment : increment);
}

}  // namespace velbrin
