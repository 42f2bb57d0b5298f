#pragma once

#include <QRect>
#include <QSize>

#include "ui/DialogTemplate.h"

class QFontMetrics;

namespace velbrin::ui {

// The pixels of 4 horizontal and 8 vertical dialog units: the font's average character width and
// its height.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

// The average is taken over the 52 Latin letters and rounded as the dialog manager of Windows
// rounds it, so a template laid out there has the same proportions here.
DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

// number × numerator / denominator, rounded to the nearest integer, halves away from zero.
int MulDiv(int number, int numerator, int denominator);

QRect ToPixels(const DialogRect& rect, DialogBaseUnits units);
QSize ToPixels(int width, int height, DialogBaseUnits units);

}  // namespace velbrin::ui
