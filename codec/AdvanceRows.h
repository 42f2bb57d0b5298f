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

// The step with eight and sixteen lanes, each compiled for the processors that have them
// (WideCostSweeps*.cpp, a file per target).
void AdvanceRowsAvx512(const CostTransitions& transitions, const CostRows& current,
                       const ErrorRow& errors, CostRows& next);
void AdvanceRowsAvx2(const CostTransitions& transitions, const CostRows& current,
                     const ErrorRow& errors, CostRows& next);

}  // namespace velbrin
