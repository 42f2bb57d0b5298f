#pragma once

namespace velbrin {

// Samples per second: the rate the codecs, the headers and the listening copy assume for every
// sample.
inline constexpr int kPlaybackRate = 8000;

}  // namespace velbrin
