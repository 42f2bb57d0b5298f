#include "codec/AdvanceFilteredRows.h"
#include "codec/AdvanceRows.h"

namespace velbrin {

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

[[gnu::target("avx512f")]] void AdvanceFilteredRowsAvx512(FourBitCode, const CostRows& current,
                                                          const FilteredErrorRow& errors,
                                                          const ErrorRow* landing, CostRows& next,
                                                          std::size_t oldWeight) {
  AdvanceWeightedRows<SixteenCosts, FourBitCode>(oldWeight, current, errors, landing, next);
}

[[gnu::target("avx512f")]] void AdvanceFilteredRowsAvx512(TwoBitCode, const CostRows& current,
                                                          const FilteredErrorRow& errors,
                                                          const ErrorRow* landing, CostRows& next,
                                                          std::size_t oldWeight) {
  AdvanceWeightedRows<SixteenCosts, TwoBitCode>(oldWeight, current, errors, landing, next);
}

[[gnu::target("avx2")]] void AdvanceFilteredRowsAvx2(FourBitCode, const CostRows& current,
                                                     const FilteredErrorRow& errors,
                                                     const ErrorRow* landing, CostRows& next,
                                                     std::size_t oldWeight) {
  AdvanceWeightedRows<EightCosts, FourBitCode>(oldWeight, current, errors, landing, next);
}

[[gnu::target("avx2")]] void AdvanceFilteredRowsAvx2(TwoBitCode, const CostRows& current,
                                                     const FilteredErrorRow& errors,
                                                     const ErrorRow* landing, CostRows& next,
                                                     std::size_t oldWeight) {
  AdvanceWeightedRows<EightCosts, TwoBitCode>(oldWeight, current, errors, landing, next);
}

}  // namespace velbrin
