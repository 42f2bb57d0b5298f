#pragma once

#include <functional>

#include "job/RunOutcome.h"
#include "job/StopToken.h"

namespace velbrin {

// What a front end may ask of a run while it goes on.
struct RunControl {
  // Checked before each output: once stopped, the run finishes nothing more, and every output it
  // wrote stays as written.
  StopToken stop{};
  // Called after each output the run tried to write, in order (tests stop a run at a known point).
  std::function<void(const OutputResult&)> afterOutput{};
  // Asked with `stop`: a stop that is looked for rather than requested, as the command line looks
  // for a pending end signal without a thread to wait for one.
  bool (*stopPending)() = nullptr;

  bool Stopped() const {
    return stop.stop_requested() || (stopPending != nullptr && stopPending());
  }
};

}  // namespace velbrin
