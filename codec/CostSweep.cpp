#include "codec/CostSweep.h"

#include <cstddef>

#include "codec/AdvanceRows.h"

namespace velbrin {
namespace {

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
