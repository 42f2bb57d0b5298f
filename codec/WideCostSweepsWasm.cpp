#include "codec/AdvanceFilteredRows.h"
#include "codec/AdvanceRows.h"

namespace velbrin {

// WebAssembly has 128-bit vectors only: a wider choice runs the four-lane step, with the same
// costs, and no function is compiled for a processor feature WebAssembly lacks.
void AdvanceRowsAvx512(const CostTransitions& transitions, const CostRows& current,
                       const ErrorRow& errors, CostRows& next) {
  AdvanceRows<FourCosts>(transitions, current, errors, next);
}

void AdvanceRowsAvx2(const CostTransitions& transitions, const CostRows& current,
                     const ErrorRow& errors, CostRows& next) {
  AdvanceRows<FourCosts>(transitions, current, errors, next);
}

void AdvanceFilteredRowsAvx512(FourBitCode, const CostRows& current, const FilteredErrorRow& errors,
                               const ErrorRow* landing, CostRows& next, std::size_t oldWeight) {
  AdvanceWeightedRows<FourCosts, FourBitCode>(oldWeight, current, errors, landing, next);
}

void AdvanceFilteredRowsAvx512(TwoBitCode, const CostRows& current, const FilteredErrorRow& errors,
                               const ErrorRow* landing, CostRows& next, std::size_t oldWeight) {
  AdvanceWeightedRows<FourCosts, TwoBitCode>(oldWeight, current, errors, landing, next);
}

void AdvanceFilteredRowsAvx2(FourBitCode, const CostRows& current, const FilteredErrorRow& errors,
                             const ErrorRow* landing, CostRows& next, std::size_t oldWeight) {
  AdvanceWeightedRows<FourCosts, FourBitCode>(oldWeight, current, errors, landing, next);
}

void AdvanceFilteredRowsAvx2(TwoBitCode, const CostRows& current, const FilteredErrorRow& errors,
                             const ErrorRow* landing, CostRows& next, std::size_t oldWeight) {
  AdvanceWeightedRows<FourCosts, TwoBitCode>(oldWeight, current, errors, landing, next);
}

}  // namespace velbrin
