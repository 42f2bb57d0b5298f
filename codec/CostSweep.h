#pragma once

#include <cstdint>

#include "codec/AdpcmCode.h"
#include "codec/FineLevel.h"
#include "codec/FourBitCode.h"
#include "codec/PlayedTicks.h"
#include "codec/PostFilter.h"
#include "codec/PredictorCosts.h"
#include "codec/TwoBitCode.h"

namespace velbrin {

// The vector instructions a sweep step is run with: SSE2 on every x86-64, AVX2 or AVX-512 where
// the processor has them. The build assumes no more than SSE2.
enum class CostVectors { kSse2, kAvx2, kAvx512 };

// The widest this processor runs: the one place that asks the processor.
CostVectors WidestCostVectors();

// One step of the search's forward sweep: the costs after one more sample. For every state, the
// cheapest code leading into it from `current` plus the squared error against `target` of what
// plays: its predictor, or with the two-tap filter the mean of it and the predictor the code was
// taken from. Kept less the least cost of `current`. Every CostVectors gives the same costs.
// Compiled for each code kind, so that the filtered step knows its codes when compiled.
template <AdpcmCode Code>
void AdvanceCosts(const CostRows& current, FineLevel target, CostRows& next,
                  PostFilter filter = PostFilter::Off, CostVectors vectors = WidestCostVectors());

extern template void AdvanceCosts<FourBitCode>(const CostRows&, FineLevel, CostRows&, PostFilter,
                                               CostVectors);
extern template void AdvanceCosts<TwoBitCode>(const CostRows&, FineLevel, CostRows&, PostFilter,
                                              CostVectors);

// The step aiming at the ticks a clip coded at a lower rate plays around one code (PlayedTicks.h):
// the filtered way's step, the tick between weighing the old predictor as it plays, with the error
// of the new predictor added. Kept as the filtered way keeps its costs, from StartCosts with
// PostFilter::TwoTap; `filter` is not read.
template <AdpcmCode Code>
void AdvanceCosts(const CostRows& current, const TickAim& aim, CostRows& next,
                  PostFilter filter = PostFilter::TwoTap,
                  CostVectors vectors = WidestCostVectors());

extern template void AdvanceCosts<FourBitCode>(const CostRows&, const TickAim&, CostRows&,
                                               PostFilter, CostVectors);
extern template void AdvanceCosts<TwoBitCode>(const CostRows&, const TickAim&, CostRows&,
                                              PostFilter, CostVectors);

// The costs before the first sample: only the start predictor at step index 0 is reached. The
// filter chooses how the unreached states are kept.
void StartCosts(std::uint8_t startPredictor, CostRows& rows, PostFilter filter = PostFilter::Off);

// What an unreached state's cost is kept as in the sweep for `filter`.
constexpr StoredCost UnreachedCost(PostFilter filter) {
  return filter == PostFilter::TwoTap ? kFilteredUnreached : kUnreached;
}

}  // namespace velbrin
