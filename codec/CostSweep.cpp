#include "codec/CostSweep.h"

#include <cstddef>

#include "codec/AdvanceFilteredRows.h"
#include "codec/AdvanceRows.h"
#include "codec/CostTransitions.h"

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

template <AdpcmCode Code>
void AdvanceFilteredRowsSse2(const CostRows& current, const FilteredErrorRow& errors,
                             CostRows& next) {
  AdvanceFilteredRows<FourCosts, Code>(current, errors, next);
}

FilteredErrorRow FilteredErrors(FineLevel target) {
  FilteredErrorRow errors{};
  for (std::size_t output = 0; output < kPredictors; ++output) {
    errors[kFilteredErrorPad + output] = SquaredError(static_cast<std::uint8_t>(output), target);
  }
  return errors;
}

void AdvancePlain(const CostTransitions& transitions, const CostRows& current, FineLevel target,
                  CostRows& next, CostVectors vectors) {
  const ErrorRow errors = ShiftedErrors(target, current.least);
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

template <AdpcmCode Code>
void AdvanceFiltered(const CostRows& current, FineLevel target, CostRows& next,
                     CostVectors vectors) {
  const FilteredErrorRow errors = FilteredErrors(target);
  switch (vectors) {
    case CostVectors::kAvx512:
      AdvanceFilteredRowsAvx512(Code{}, current, errors, next);
      return;
    case CostVectors::kAvx2:
      AdvanceFilteredRowsAvx2(Code{}, current, errors, next);
      return;
    case CostVectors::kSse2:
      AdvanceFilteredRowsSse2<Code>(current, errors, next);
      return;
  }
}

}  // namespace

template <AdpcmCode Code>
void AdvanceCosts(const CostRows& current, FineLevel target, CostRows& next, PostFilter filter,
                  CostVectors vectors) {
  next.base = current.base + current.least;
  if (filter == PostFilter::TwoTap) {
    AdvanceFiltered<Code>(current, target, next, vectors);
  } else {
    AdvancePlain(kCostTransitions<Code>, current, target, next, vectors);
  }
}

template void AdvanceCosts<FourBitCode>(const CostRows&, FineLevel, CostRows&, PostFilter,
                                        CostVectors);
template void AdvanceCosts<TwoBitCode>(const CostRows&, FineLevel, CostRows&, PostFilter,
                                       CostVectors);

void StartCosts(std::uint8_t startPredictor, CostRows& rows, PostFilter filter) {
  for (CostRow& row : rows.rows) {
    row.fill(UnreachedCost(filter));
  }
  rows.rows[0][startPredictor] = 0;
  rows.rows[0][kPredictors + startPredictor] = 0;
  rows.base = 0;
  rows.least = 0;
}

}  // namespace velbrin
