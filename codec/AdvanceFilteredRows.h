#pragma once

// The sweep's step aiming at the two-tap filter's output at each vector width, for CostSweep.cpp
// and the wider widths' own files.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "codec/AdpcmCode.h"
#include "codec/AdvanceRows.h"
#include "codec/CodesByMove.h"
#include "codec/FourBitCode.h"
#include "codec/PredictorCosts.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

// The two-tap filter's error of every filtered output z, 0 to 255, unshifted, with room either
// side so that a register's read may start or end outside them (those lanes are never used).
inline constexpr std::size_t kFilteredErrorPad = 3 * kPredictors / 4;
using FilteredErrorRow = std::array<StoredCost, kPredictors + 2 * kFilteredErrorPad>;

// The rows one pass keeps their running minima for, in registers. With 32 registers (AVX-512)
// the four-bit code's 340 codes share their 163 moves' reads best over every row; the two-bit
// code's 86 have fewer to share and run faster in two passes, spilling none (as measured on
// both). With 16 registers, fewer at a time, so that none spills.
template <class Costs, AdpcmCode Code>
inline constexpr std::size_t kFilteredRowsPerPass =
    sizeof(Costs) < 64 ? 8 : (Code::kBits == 4 ? kStepIndices : (kStepIndices + 1) / 2);

// The errors of a move m at the predictors [at, at + lanes). For a move into predictor q the old
// predictor is q - m modulo 256, and the output (w·old + (4 - w)·q + 2) >> 2, for the old
// predictor's weight w of 1 to 3 (2: the two-tap filter's mean), is q - (w·m + 1) / 4 (rounded
// down) where q >= m, 64·w more where the move wrapped (q < m): one contiguous read of the error
// row for each side of m, and a blend of both in the one register that holds the wrap.
template <class Costs, std::size_t kOldWeight, std::size_t kMove>
[[gnu::always_inline]] inline void ReadMoveErrors(const FilteredErrorRow& errors, std::size_t at,
                                                  Costs& error) {
  constexpr std::size_t kLanes = sizeof(Costs) / sizeof(StoredCost);
  const StoredCost* const unwrapped =
      &errors[kFilteredErrorPad + at - (kOldWeight * kMove + 1) / 4];
  std::memcpy(&error, unwrapped + (at < kMove ? kOldWeight * kPredictors / 4 : 0), sizeof error);
  if (at < kMove && kMove < at + kLanes) {
    Costs lanes{};
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      lanes[lane] = static_cast<StoredCost>(at + lane);
    }
    Costs above;
    std::memcpy(&above, unwrapped, sizeof above);
    const Costs wraps = static_cast<Costs>(lanes < static_cast<StoredCost>(kMove));
    error = (error & wraps) | (above & ~wraps);
  }
}

// Whether code I of kCodes is the first of its move among the pass's rows: the one that reads
// the move's errors.
template <const auto& kCodes, std::size_t kFirstRow, std::size_t kLastRow>
constexpr bool ReadsMoveErrors(std::size_t i) {
  for (std::size_t j = i; j-- > 0 && kCodes[j].move == kCodes[i].move;) {
    if (kCodes[j].row >= kFirstRow && kCodes[j].row < kLastRow) {
      return false;
    }
  }
  return true;
}

// One code's relaxation at the predictors [at, at + lanes), when it leads into the pass's rows.
template <class Costs, std::size_t kOldWeight, const auto& kCodes, std::size_t kFirstRow,
          std::size_t kLastRow, std::size_t kIndex>
[[gnu::always_inline]] inline void RelaxCode(const CostRows& current,
                                             const FilteredErrorRow& errors, std::size_t at,
                                             std::array<Costs, kLastRow - kFirstRow>& least,
                                             Costs& error) {
  constexpr RoutedCode kCode = kCodes[kIndex];
  if constexpr (kCode.row >= kFirstRow && kCode.row < kLastRow) {
    if constexpr (ReadsMoveErrors<kCodes, kFirstRow, kLastRow>(kIndex)) {
      ReadMoveErrors<Costs, kOldWeight, kCode.move>(errors, at, error);
    }
    Costs costs;
    std::memcpy(&costs, &current.rows[kCode.source][kPredictors - kCode.move + at], sizeof costs);
    const Costs total = costs + error;
    Costs& into = least[kCode.row - kFirstRow];
    into = total < into ? total : into;
  }
}

template <class Costs, std::size_t kOldWeight, const auto& kCodes, std::size_t kFirstRow,
          std::size_t kLastRow, std::size_t... kIndices>
[[gnu::always_inline]] inline void RelaxCodes(const CostRows& current,
                                              const FilteredErrorRow& errors, std::size_t at,
                                              std::array<Costs, kLastRow - kFirstRow>& least,
                                              std::index_sequence<kIndices...>) {
  Costs error{};
  (RelaxCode<Costs, kOldWeight, kCodes, kFirstRow, kLastRow, kIndices>(current, errors, at, least,
                                                                       error),
   ...);
}

// One pass over the rows [kFirstRow, kLastRow): for each register's worth of predictors, every
// code leading into them relaxed in one unrolled run, its rows' minima held in registers and each
// move's errors read once for all the codes that make it.
// With `landing` set, its error of each new predictor is added once the codes leading there are
// relaxed: it depends on the state alone, not on the code that led into it.
template <class Costs, std::size_t kOldWeight, const auto& kCodes, std::size_t kFirstRow,
          std::size_t kLastRow>
[[gnu::always_inline]] inline void AdvanceFilteredPass(const CostRows& current,
                                                       const FilteredErrorRow& errors,
                                                       const ErrorRow* landing, CostRows& next,
                                                       Costs& lowest) {
  constexpr std::size_t kLanes = sizeof(Costs) / sizeof(StoredCost);
  const Costs unreached = Costs{} + kFilteredUnreached;
  const Costs shift = Costs{} + current.least;
  for (std::size_t at = 0; at < kPredictors; at += kLanes) {
    std::array<Costs, kLastRow - kFirstRow> least;
    least.fill(unreached);
    RelaxCodes<Costs, kOldWeight, kCodes, kFirstRow, kLastRow>(
        current, errors, at, least, std::make_index_sequence<kCodes.size()>{});
    Costs landed = shift;
    if (landing != nullptr) {
      Costs landingErrors;
      std::memcpy(&landingErrors, &(*landing)[at], sizeof landingErrors);
      landed = shift - landingErrors;
    }
    for (std::size_t row = kFirstRow; row < kLastRow; ++row) {
      const Costs& reachedLeast = least[row - kFirstRow];
      const Costs reached = static_cast<Costs>(reachedLeast < unreached);
      const Costs total = ((reachedLeast - landed) & reached) | (unreached & ~reached);
      lowest = total < lowest ? total : lowest;
      std::memcpy(&next.rows[row][at], &total, sizeof total);
      std::memcpy(&next.rows[row][kPredictors + at], &total, sizeof total);
    }
  }
}

template <class Costs, std::size_t kOldWeight, std::size_t kRows, const auto& kCodes,
          std::size_t... kPasses>
[[gnu::always_inline]] inline void AdvanceFilteredPasses(const CostRows& current,
                                                         const FilteredErrorRow& errors,
                                                         const ErrorRow* landing, CostRows& next,
                                                         std::index_sequence<kPasses...>) {
  Costs lowest = Costs{} + kFilteredUnreached;
  (AdvanceFilteredPass<Costs, kOldWeight, kCodes, kPasses * kRows,
                       std::min(kStepIndices, (kPasses + 1) * kRows)>(current, errors, landing,
                                                                      next, lowest),
   ...);
  next.least = LeastLane(lowest);
}

// One sample's step with the two-tap filter: the error of a state now depends on the code that
// led into it, since the output is the mean of the old and the new predictor. Unreached states
// are kept at kFilteredUnreached, which a sum of a cost and an error never overflows. The codes
// are the code kind's own, known when compiling, so each is one load, add and minimum. Inlined
// into a function compiled for the vector width it runs with. With `landing` (the half-rate
// ticks' step) the error of the new predictor is added too.
template <class Costs, AdpcmCode Code, std::size_t kOldWeight = 2>
[[gnu::always_inline]] inline void AdvanceFilteredRows(const CostRows& current,
                                                       const FilteredErrorRow& errors,
                                                       const ErrorRow* landing, CostRows& next) {
  constexpr std::size_t kRows = kFilteredRowsPerPass<Costs, Code>;
  AdvanceFilteredPasses<Costs, kOldWeight, kRows, kCodesByMove<Code>>(
      current, errors, landing, next,
      std::make_index_sequence<(kStepIndices + kRows - 1) / kRows>{});
}

// The step for the old predictor's weight in a tick between two samples (PlayedTicks.h), 1 to 3,
// known only when running; 2 is the two-tap filter's mean.
template <class Costs, AdpcmCode Code>
[[gnu::always_inline]] inline void AdvanceWeightedRows(std::size_t oldWeight,
                                                       const CostRows& current,
                                                       const FilteredErrorRow& errors,
                                                       const ErrorRow* landing, CostRows& next) {
  switch (oldWeight) {
    case 1:
      AdvanceFilteredRows<Costs, Code, 1>(current, errors, landing, next);
      return;
    case 3:
      AdvanceFilteredRows<Costs, Code, 3>(current, errors, landing, next);
      return;
    default:
      AdvanceFilteredRows<Costs, Code, 2>(current, errors, landing, next);
      return;
  }
}

// The step with eight and sixteen lanes, each compiled for the processors that have them
// (WideCostSweeps*.cpp, a file per target), for each code kind, chosen by the code's type.
void AdvanceFilteredRowsAvx512(FourBitCode, const CostRows& current, const FilteredErrorRow& errors,
                               const ErrorRow* landing, CostRows& next, std::size_t oldWeight);
void AdvanceFilteredRowsAvx512(TwoBitCode, const CostRows& current, const FilteredErrorRow& errors,
                               const ErrorRow* landing, CostRows& next, std::size_t oldWeight);
void AdvanceFilteredRowsAvx2(FourBitCode, const CostRows& current, const FilteredErrorRow& errors,
                             const ErrorRow* landing, CostRows& next, std::size_t oldWeight);
void AdvanceFilteredRowsAvx2(TwoBitCode, const CostRows& current, const FilteredErrorRow& errors,
                             const ErrorRow* landing, CostRows& next, std::size_t oldWeight);

}  // namespace velbrin
