#pragma once

#include <QString>

namespace velbrin::ui {

// The preview's key hints, written as one text with the hints three spaces apart
// ("空格 播放/停止   A/B 原声/结果"), as a text that a word-wrapping label breaks only between
// hints: a hint split after its "/" ("Home/" | "End move") reads as two.
QString KeyHintText(const QString& hints);

}  // namespace velbrin::ui
