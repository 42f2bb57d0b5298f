#include "ui/DroppedRecording.h"

#include <QMimeData>
#include <QUrl>

namespace velbrin::ui {

std::optional<QString> DroppedRecording(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) {
    return std::nullopt;
  }
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) {
      return url.toLocalFile();
    }
  }
  return std::nullopt;
}

}  // namespace velbrin::ui
