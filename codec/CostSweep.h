#pragma once

#include <cstdint>
#include <memory>

#include "codec/CostTransitions.h"
#include "codec/PredictorCosts.h"

namespace velbrin {

// The forward sweep of the search: the cost of every decoder state, one sample at a time.
class CostSweep {
 public:
  explicit CostSweep(const CostTransitions& transitions);

  // Continues from `rows`, the costs after some samples.
  void Restart(const CostRows& rows);

  // The costs after one more sample: for every state, the cheapest code leading into it plus the
  // squared error of its predictor against `sample`.
  void Advance(std::uint8_t sample);

  void CopyCosts(CostRows& rows) const;

 private:
  const CostTransitions& transitions_;
  std::unique_ptr<DoubledRows> current_ = std::make_unique<DoubledRows>();
  std::unique_ptr<DoubledRows> next_ = std::make_unique<DoubledRows>();
};

// The costs before the first sample: only the start predictor at step index 0 is reached.
CostRows StartCosts(std::uint8_t startPredictor);

}  // namespace velbrin
