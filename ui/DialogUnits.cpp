#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace velbrin::ui {
namespace {

constexpr int kLetterCount = 26;
constexpr int kUnitsPerBaseX = 4;
constexpr int kUnitsPerBaseY = 8;

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics) {
  const int extent = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Twice the average over 52 letters, halved with rounding.
  return {(extent / kLetterCount + 1) / 2, metrics.height()};
}

int MulDiv(int number, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{number} * numerator;
  const std::int64_t half = std::abs(std::int64_t{denominator}) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t{denominator});
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// The edges are converted, not the sizes, so controls that touch in dialog units touch in pixels.
QRect ToPixels(const DialogRect& rect, DialogBaseUnits units) {
  const int left = MulDiv(rect.x, units.x, kUnitsPerBaseX);
  const int top = MulDiv(rect.y, units.y, kUnitsPerBaseY);
  const int right = MulDiv(rect.x + rect.width, units.x, kUnitsPerBaseX);
  const int bottom = MulDiv(rect.y + rect.height, units.y, kUnitsPerBaseY);
  return {QPoint(left, top), QSize(right - left, bottom - top)};
}

QSize ToPixels(int width, int height, DialogBaseUnits units) {
  return {MulDiv(width, units.x, kUnitsPerBaseX), MulDiv(height, units.y, kUnitsPerBaseY)};
}

}  // namespace velbrin::ui
