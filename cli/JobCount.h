#pragma once

namespace velbrin::cli {

// How many recordings -j converts at once when not told: one per online core.
unsigned DefaultJobCount();

}  // namespace velbrin::cli
