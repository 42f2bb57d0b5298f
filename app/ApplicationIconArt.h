#pragma once

#include <QImage>

namespace velbrin::app {

inline constexpr int kIconSide = 48;

// The application icon: four tilted tiles set out two by two, three light blue and the upper
// right one red, on a transparent ground. Every pixel is either fully opaque or fully transparent,
// as an icon with a one-bit mask needs. Drawn by arithmetic alone, so every build draws the same
// pixels.
QImage DrawApplicationIcon();

}  // namespace velbrin::app
