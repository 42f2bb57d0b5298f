#include "app/ApplicationIconArt.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace velbrin::app {
namespace {

constexpr QRgb kBlue = qRgb(92, 193, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);

// The block of tiles, in pixels around the icon's centre before it is tilted.
constexpr double kTileSide = 17.0;
constexpr double kHalfGap = 1.5;
constexpr double kTiltDegrees = 12.0;

bool InsideTile(double coordinate) {
  const double distance = std::abs(coordinate);
  return distance >= kHalfGap && distance <= kHalfGap + kTileSide;
}

// The colour at a point given relative to the centre, y downwards; nothing between the tiles.
std::optional<QRgb> ColourAt(double x, double y) {
  const double tilt = kTiltDegrees * std::numbers::pi / 180.0;
  // Turn the point back by the tilt, into the frame where the tiles are upright.
  const double u = x * std::cos(tilt) + y * std::sin(tilt);
  const double v = -x * std::sin(tilt) + y * std::cos(tilt);
  if (!InsideTile(u) || !InsideTile(v)) {
    return std::nullopt;
  }
  const bool upperRight = u > 0 && v < 0;
  return upperRight ? kRed : kBlue;
}

}  // namespace

QImage DrawApplicationIcon() {
  QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  const double centre = kIconSide / 2.0;
  for (int row = 0; row < kIconSide; ++row) {
    for (int column = 0; column < kIconSide; ++column) {
      std::optional<QRgb> colour = ColourAt(column + 0.5 - centre, row + 0.5 - centre);
      if (colour) {
        icon.setPixel(column, row, *colour);
      }
    }
  }
  return icon;
}

}  // namespace velbrin::app
