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
                             const ErrorRow* landing, CostRows& next, std::size_t oldWeight) {
  AdvanceWeightedRows<FourCosts, Code>(oldWeight, current, errors, landing, next);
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
void AdvanceFilteredWith(const CostRows& current, const FilteredErrorRow& errors,
                         const ErrorRow* landing, CostRows& next, CostVectors vectors,
                         std::size_t oldWeight = 2) {
  switch (vectors) {
    case CostVectors::kAvx512:
      AdvanceFilteredRowsAvx512(Code{}, current, errors, landing, next, oldWeight);
      return;
    case CostVectors::kAvx2:
      AdvanceFilteredRowsAvx2(Code{}, current, errors, landing, next, oldWeight);
      return;
    case CostVectors::kSse2:
      AdvanceFilteredRowsSse2<Code>(current, errors, landing, next, oldWeight);
      return;
  }
}

template <AdpcmCode Code>
void AdvanceFiltered(const CostRows& current, FineLevel target, CostRows& next,
                     CostVectors vectors) {
  AdvanceFilteredWith<Code>(current, FilteredErrors(target), nullptr, next, vectors);
}

// The errors of the tick between codes by what it plays, and of the ticks a code's own
// sample plays by its new predictor; none where a tick aims at nothing.
FilteredErrorRow BetweenErrors(const TickAim& aim) {
  return aim.between ? FilteredErrors(*aim.between) : FilteredErrorRow{};
}

ErrorRow LandingErrors(const TickAim& aim) {
  ErrorRow errors;
  for (std::size_t predictor = 0; predictor < kPredictors; ++predictor) {
    const auto played = static_cast<std::uint8_t>(predictor);
    errors[predictor] = static_cast<StoredCost>(ErrorAgainst(played, aim.landing[0]) +
                                                ErrorAgainst(played, aim.landing[1]));
  }
  return errors;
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

template <AdpcmCode Code>
void AdvanceCosts(const CostRows& current, const TickAim& aim, CostRows& next,
                  PostFilter /*filter*/, CostVectors vectors) {
  next.base = current.base + current.least;
  const ErrorRow landing = LandingErrors(aim);
  AdvanceFilteredWith<Code>(current, BetweenErrors(aim), &landing, next, vectors, aim.oldWeight);
}

template void AdvanceCosts<FourBitCode>(const CostRows&, const TickAim&, CostRows&, PostFilter,
                                        CostVectors);
template void AdvanceCosts<TwoBitCode>(const CostRows&, const TickAim&, CostRows&, PostFilter,
                                       CostVectors);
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
