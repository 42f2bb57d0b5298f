#include "ui/ResourceIcon.h"

#include <QFile>
#include <QString>

namespace velbrin::ui {

QIcon LoadIconResource(int id) {
  const QString path = QStringLiteral(":/icons/%1.png").arg(id);
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace velbrin::ui
