#include "ui/FileChoice.h"

#include <QFileInfo>

namespace velbrin::ui {

FileChoice FileChoice::FromPath(const QString& fullPath) {
  // Only the last extension goes: "take.2.h" has the title "take.2".
  return {fullPath, QFileInfo(fullPath).completeBaseName()};
}

}  // namespace velbrin::ui
