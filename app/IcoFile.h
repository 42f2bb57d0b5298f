#pragma once

#include <QByteArray>

class QImage;

namespace velbrin::app {

// A Windows icon file of one image, at most 256 × 256: 24-bit colour with a one-bit transparency
// mask, a pixel whose alpha is below half being transparent.
QByteArray EncodeIco(const QImage& image);

}  // namespace velbrin::app
