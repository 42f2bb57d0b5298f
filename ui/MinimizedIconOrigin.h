#pragma once

#include <QPoint>
#include <QSize>

namespace velbrin::ui {

// Where a minimised window draws its icon: centred in the client area, the odd pixel going to the
// right and bottom; the division rounds toward zero, so an icon larger than the area starts at 0
// when it overhangs by one pixel.
QPoint MinimizedIconOrigin(QSize client, QSize icon);

}  // namespace velbrin::ui
