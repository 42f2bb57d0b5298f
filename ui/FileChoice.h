#pragma once

#include <QString>

namespace velbrin::ui {

// The file the user confirmed.
struct FileChoice {
  QString fullPath;
  QString title;  // the name without folder and extension

  static FileChoice FromPath(const QString& fullPath);
};

}  // namespace velbrin::ui
