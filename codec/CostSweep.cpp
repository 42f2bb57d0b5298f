#include "codec/CostSweep.h"

#include <cstddef>
#include <cstring>

namespace velbrin {
namespace {

// Predictor costs a vector register holds: four with SSE2, eight with AVX2.
using FourCosts = std::uint32_t __attribute__((vector_size(16)));
using EightCosts = std::uint32_t __attribute__((vector_size(32)));

// Registers of running minima per block of a row; with the row read as one contiguous run per
// incoming code, each incoming code costs one load and one minimum per register.
constexpr std::size_t kRegistersPerBlock = 8;

using ErrorRow = std::array<std::uint32_t, kPredictors>;

// One sample's step over every row. Each block of a row keeps its minima in registers over all
// codes that lead into the row, adds the squared errors once and is stored twice, doubled for the
// next step's rotated reads. Inlined into a function compiled for the vector width it runs with.
template <class Costs>
[[gnu::always_inline]] inline void AdvanceRows(const CostTransitions& transitions,
                                               const CostRows& current, const ErrorRow& errors,
                                               CostRows& next) {
  constexpr std::size_t kLanes = sizeof(Costs) / sizeof(std::uint32_t);
  constexpr std::size_t kBlock = kLanes * kRegistersPerBlock;
  static_assert(kPredictors % kBlock == 0);
  const Costs unreached = Costs{} + kUnreached;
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
        const std::uint32_t* from = &current.rows[code->source][kPredictors - code->move + block];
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
        Costs total = least[r] + error;
        total = unreached < total ? unreached : total;
        std::memcpy(&next.rows[row][at], &total, sizeof total);
        std::memcpy(&next.rows[row][kPredictors + at], &total, sizeof total);
      }
    }
  }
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

ErrorRow SquaredErrors(std::uint8_t sample) {
  ErrorRow errors;
  for (std::size_t predictor = 0; predictor < kPredictors; ++predictor) {
    errors[predictor] = SquaredError(static_cast<std::uint8_t>(predictor), sample);
  }
  return errors;
}

}  // namespace

void AdvanceCosts(const CostTransitions& transitions, const CostRows& current, std::uint8_t sample,
                  CostRows& next, CostVectors vectors) {
  const ErrorRow errors = SquaredErrors(sample);
  if (vectors == CostVectors::kAvx2) {
    AdvanceRowsAvx2(transitions, current, errors, next);
  } else {
    AdvanceRowsSse2(transitions, current, errors, next);
  }
}

void StartCosts(std::uint8_t startPredictor, CostRows& rows) {
  for (CostRow& row : rows.rows) {
    row.fill(kUnreached);
  }
  rows.rows[0][startPredictor] = 0;
  rows.rows[0][kPredictors + startPredictor] = 0;
}

}  // namespace velbrin
