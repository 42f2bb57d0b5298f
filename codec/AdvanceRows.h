#pragma once

// The sweep's step over every row at each vector width, for CostSweep.cpp and the wider widths' own
// files.

#include <array>
#include <cstddef>
#include <cstring>

#include "codec/CostTransitions.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// Predictor costs a vector register holds: four with SSE2, eight with AVX2, sixteen with AVX-512.
using FourCosts = StoredCost __attribute__((vector_size(16)));
using EightCosts = StoredCost __attribute__((vector_size(32)));
using SixteenCosts = StoredCost __attribute__((vector_size(64)));

// Registers of running minima per block of a row; with the row read as one contiguous run per
// incoming code, each incoming code costs one load and one minimum per register.
constexpr std::size_t kRegistersPerBlock = 8;

// Each predictor's squared error less the least cost before the sample, modulo 2^32: added to a
// reached state's cost it gives the cost kept after the sample exactly.
using ErrorRow = std::array<StoredCost, kPredictors>;

// The least lane of `costs`.
template <class Costs>
[[gnu::always_inline]] inline StoredCost LeastLane(const Costs& costs) {
  constexpr std::size_t kLanes = sizeof(Costs) / sizeof(StoredCost);
  StoredCost least = costs[0];
  for (std::size_t lane = 1; lane < kLanes; ++lane) {
    least = costs[lane] < least ? costs[lane] : least;
  }
  return least;
}

// One sample's step over every row. Each block of a row keeps its minima in registers over all
// codes that lead into the row, adds the shifted squared errors once (a state no code reaches
// stays unreached) and is stored twice, doubled for the next step's rotated reads. Inlined into a
// function compiled for the vector width it runs with.
template <class Costs>
[[gnu::always_inline]] inline void AdvanceRows(const CostTransitions& transitions,
                                               const CostRows& current, const ErrorRow& errors,
                                               CostRows& next) {
  constexpr std::size_t kLanes = sizeof(Costs) / sizeof(StoredCost);
  constexpr std::size_t kBlock = kLanes * kRegistersPerBlock;
  static_assert(kPredictors % kBlock == 0);
  const Costs unreached = Costs{} + kUnreached;
  Costs lowest = unreached;  // unreached states never lower it
  for (std::size_t row = 0; row < kStepIndices; ++row) {
    const IncomingCode* const first = &transitions.incoming[transitions.first[row]];
    const IncomingCode* const last = &transitions.incoming[transitions.first[row + 1]];
    for (std::size_t block = 0; block < kPredictors; block += kBlock) {
      Costs least[kRegistersPerBlock];
#pragma GCC unroll 8
      for (Costs& lanes : least) {
        lanes = unreached;
      }
      for (const IncomingCode* code = first; code != last; ++code) {
        // Predictor q is reached from q - move: the doubled row read from kPredictors - move.
        const StoredCost* from = &current.rows[code->source][kPredictors - code->move + block];
#pragma GCC unroll 8
        for (std::size_t r = 0; r < kRegistersPerBlock; ++r) {
          Costs lanes;
          std::memcpy(&lanes, from + r * kLanes, sizeof lanes);
          least[r] = lanes < least[r] ? lanes : least[r];
        }
      }
#pragma GCC unroll 8
      for (std::size_t r = 0; r < kRegistersPerBlock; ++r) {
        const std::size_t at = block + r * kLanes;
        Costs error;
        std::memcpy(&error, &errors[at], sizeof error);
        // Unreached is all ones: or-ing the comparison's mask keeps an unreached state unreached.
        const Costs total = (least[r] + error) | static_cast<Costs>(least[r] == unreached);
        lowest = total < lowest ? total : lowest;
        std::memcpy(&next.rows[row][at], &total, sizeof total);
        std::memcpy(&next.rows[row][kPredictors + at], &total, sizeof total);
      }
    }
  }
  next.least = LeastLane(lowest);
}

// The two-tap filter's error of every filtered output z, 0 to 255, unshifted, with room either
// side so that a register's read may start or end outside them (those lanes are never used).
inline constexpr std::size_t kFilteredErrorPad = kPredictors / 2;
using FilteredErrorRow = std::array<StoredCost, kPredictors + 2 * kFilteredErrorPad>;

// One sample's step with the two-tap filter: the error of a state now depends on the code that
// led into it, since the output is the mean of the old and the new predictor. For a move m into
// predictor q, the old predictor is q - m modulo 256, and the output is q - m / 2 (rounded down)
// where q >= m, 128 more where the move wrapped (q < m): one contiguous read of the error row
// for each side of m. Unreached states are kept at kFilteredUnreached, which a sum of a cost and
// an error never overflows.
template <class Costs>
[[gnu::always_inline]] inline void AdvanceFilteredRows(const CostTransitions& transitions,
                                                       const CostRows& current,
                                                       const FilteredErrorRow& errors,
                                                       CostRows& next) {
  constexpr std::size_t kLanes = sizeof(Costs) / sizeof(StoredCost);
  constexpr std::size_t kBlock = kLanes * kRegistersPerBlock;
  static_assert(kPredictors % kBlock == 0);
  const Costs unreached = Costs{} + kFilteredUnreached;
  const Costs shift = Costs{} + current.least;
  Costs lanes{};  // each lane's offset in its register
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    lanes[lane] = static_cast<StoredCost>(lane);
  }
  Costs lowest = unreached;
  for (std::size_t row = 0; row < kStepIndices; ++row) {
    const IncomingCode* const first = &transitions.incoming[transitions.first[row]];
    const IncomingCode* const last = &transitions.incoming[transitions.first[row + 1]];
    for (std::size_t block = 0; block < kPredictors; block += kBlock) {
      Costs least[kRegistersPerBlock];
#pragma GCC unroll 8
      for (Costs& register_ : least) {
        register_ = unreached;
      }
      for (const IncomingCode* code = first; code != last; ++code) {
        const std::size_t move = code->move;
        const StoredCost* from = &current.rows[code->source][kPredictors - move + block];
        const StoredCost* unwrapped = &errors[kFilteredErrorPad + block - move / 2];
        const StoredCost* wrapped = unwrapped + kPredictors / 2;
#pragma GCC unroll 8
        for (std::size_t r = 0; r < kRegistersPerBlock; ++r) {
          const std::size_t at = block + r * kLanes;
          Costs costs;
          std::memcpy(&costs, from + r * kLanes, sizeof costs);
          Costs error;
          std::memcpy(&error, (at >= move ? unwrapped : wrapped) + r * kLanes, sizeof error);
          if (at < move && move < at + kLanes) {  // the register holds both sides of the wrap
            Costs above;
            std::memcpy(&above, unwrapped + r * kLanes, sizeof above);
            const Costs wraps = static_cast<Costs>(lanes + static_cast<StoredCost>(at) <
                                                   static_cast<StoredCost>(move));
            error = (error & wraps) | (above & ~wraps);
          }
          const Costs total = costs + error;
          least[r] = total < least[r] ? total : least[r];
        }
      }
#pragma GCC unroll 8
      for (std::size_t r = 0; r < kRegistersPerBlock; ++r) {
        const std::size_t at = block + r * kLanes;
        const Costs reached = static_cast<Costs>(least[r] < unreached);
        const Costs total = ((least[r] - shift) & reached) | (unreached & ~reached);
        lowest = total < lowest ? total : lowest;
        std::memcpy(&next.rows[row][at], &total, sizeof total);
        std::memcpy(&next.rows[row][kPredictors + at], &total, sizeof total);
      }
    }
  }
  next.least = LeastLane(lowest);
}

// The step with eight and sixteen lanes, each compiled for the processors that have them
// (WideCostSweeps*.cpp, a file per target).
void AdvanceRowsAvx512(const CostTransitions& transitions, const CostRows& current,
                       const ErrorRow& errors, CostRows& next);
void AdvanceRowsAvx2(const CostTransitions& transitions, const CostRows& current,
                     const ErrorRow& errors, CostRows& next);
void AdvanceFilteredRowsAvx512(const CostTransitions& transitions, const CostRows& current,
                               const FilteredErrorRow& errors, CostRows& next);
void AdvanceFilteredRowsAvx2(const CostTransitions& transitions, const CostRows& current,
                             const FilteredErrorRow& errors, CostRows& next);

}  // namespace velbrin
