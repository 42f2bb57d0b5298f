#include "ui/MinimizedIconOrigin.h"

namespace velbrin::ui {

QPoint MinimizedIconOrigin(QSize client, QSize icon) {
  return {(client.width() - icon.width() + 1) / 2, (client.height() - icon.height() + 1) / 2};
}

}  // namespace velbrin::ui
