#include "app/RecordingToOpen.h"

#include <QFileInfo>

namespace velbrin::app {

QString RecordingToOpen(const QStringList& arguments) {
  // arguments[0] is the program.
  if (arguments.size() < 2 || arguments[1].isEmpty()) {
    return {};
  }
  return QFileInfo(arguments[1]).absoluteFilePath();
}

}  // namespace velbrin::app
