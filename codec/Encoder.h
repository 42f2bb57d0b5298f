#pragma once

namespace velbrin {

// How the codes are chosen; both feed the same decoder.
enum class Encoder {
  Standard,  // one sample at a time, the nearest step
  Optimal,   // the sequence with the least total squared error
};

}  // namespace velbrin
