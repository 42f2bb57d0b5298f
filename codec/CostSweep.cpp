#include "codec/CostSweep.h"

#include <cstddef>
#include <cstring>

namespace velbrin {
namespace {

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

[[gnu::target("avx512f")]] void AdvanceRowsAvx512(const CostTransitions& transitions,
                                                  const CostRows& current, const ErrorRow& errors,
                                                  CostRows& next) {
  AdvanceRows<SixteenCosts>(transitions, current, errors, next);
}

[[gnu::target("avx2")]] void AdvanceRowsAvx2(const CostTransitions& transitions,
                                             const CostRows& current, const ErrorRow& errors,
                                             CostRows& next) {
  AdvanceRows<EightCosts>(transitions, current, errors, next);
}

void AdvanceRowsSse2(const CostTransitions& transitions, const CostRows& current,
                     const ErrorRow& errors, CostRows& next) {
  AdvanceRows<FourCosts>(transitions, current, errors, next);
}

ErrorRow ShiftedErrors(FineLevel target, StoredCost shift) {
  ErrorRow errors;
  for (std::size_t predictor = 0; predictor < kPredictors; ++predictor) {
    errors[predictor] = SquaredError(static_cast<std::uint8_t>(predictor), target) - shift;
  }
  return errors;
}

}  // namespace

void AdvanceCosts(const CostTransitions& transitions, const CostRows& current, FineLevel target,
                  CostRows& next, CostVectors vectors) {
  const StoredCost shift = current.least;
  const ErrorRow errors = ShiftedErrors(target, shift);
  next.base = current.base + shift;
  switch (vectors) {
    case CostVectors::kAvx512:
      AdvanceRowsAvx512(transitions, current, errors, next);
      return;
    case CostVectors::kAvx2:
      AdvanceRowsAvx2(transitions, current, errors, next);
      return;
    case CostVectors::kSse2:
      AdvanceRowsSse2(transitions, current, errors, next);
      return;
  }
}

void StartCosts(std::uint8_t startPredictor, CostRows& rows) {
  for (CostRow& row : rows.rows) {
    row.fill(kUnreached);
  }
  rows.rows[0][startPredictor] = 0;
  rows.rows[0][kPredictors + startPredictor] = 0;
  rows.base = 0;
  rows.least = 0;
}

}  // namespace velbrin
