#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "codec/AdpcmCode.h"
#include "codec/StepTable.h"

namespace velbrin::bench {

// The yardstick: the forward pass of the same dynamic program, written plainly. Per step index and
// code, one rotated min-plus over the 256 predictors; 32-bit costs renormalised by their minimum
// after every sample; vectorising left to the compiler.
namespace plain {

using Row = std::array<std::uint32_t, 256>;
using Rows = std::array<Row, std::size(StepTable)>;
constexpr std::uint32_t kNone = 0xffffffffU - 255 * 255;

[[gnu::always_inline]] inline std::uint32_t Squared(int error) {
  return static_cast<std::uint32_t>(error * error);
}

// Predictor p moves to p + move: the run up to the wrap, then the run after it.
[[gnu::always_inline]] inline void RotatedMinPlus(const Row& from, std::uint8_t move,
                                                  const Row& errors, Row& to) {
  const std::size_t wrap = 256 - move;
  for (std::size_t p = 0; p < wrap; ++p) {
    to[p + move] = std::min(to[p + move], from[p] + errors[p + move]);
  }
  for (std::size_t p = wrap; p < 256; ++p) {
    to[p - wrap] = std::min(to[p - wrap], from[p] + errors[p - wrap]);
  }
}

[[gnu::always_inline]] inline std::uint32_t Renormalise(Rows& rows) {
  std::uint32_t least = kNone;
  for (const Row& row : rows) {
    least = std::min(least, *std::min_element(row.begin(), row.end()));
  }
  for (Row& row : rows) {
    for (std::uint32_t& cost : row) {
      cost = cost >= kNone ? kNone : cost - least;
    }
  }
  return least;
}

// The least total squared error, as the search finds it.
template <AdpcmCode Code>
[[gnu::always_inline]] inline std::uint64_t ForwardPass(std::span<const std::uint8_t> samples,
                                                        std::uint8_t start) {
  std::array<std::array<CodeEffect, 1U << Code::kBits>, std::size(StepTable)> effects;
  for (std::size_t index = 0; index < effects.size(); ++index) {
    for (std::size_t code = 0; code < effects[index].size(); ++code) {
      effects[index][code] =
          Code::Effect(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(code));
    }
  }
  std::vector<Rows> buffers(2);
  Rows* cost = &buffers[0];
  Rows* next = &buffers[1];
  for (Row& row : *cost) {
    row.fill(kNone);
  }
  (*cost)[0][start] = 0;
  std::uint64_t total = 0;
  Row errors;
  for (const std::uint8_t sample : samples) {
    for (std::size_t p = 0; p < 256; ++p) {
      errors[p] = Squared(static_cast<int>(p) - sample);
    }
    for (Row& row : *next) {
      row.fill(kNone);
    }
    for (std::size_t index = 0; index < effects.size(); ++index) {
      for (const CodeEffect& effect : effects[index]) {
        RotatedMinPlus((*cost)[index], effect.move, errors, (*next)[effect.nextIndex]);
      }
    }
    total += Renormalise(*next);
    std::swap(cost, next);
  }
  return total + Renormalise(*cost);
}

}  // namespace plain

}  // namespace velbrin::bench
