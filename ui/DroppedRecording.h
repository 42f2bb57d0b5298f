#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace velbrin::ui {

// The local file that a drag carries, the first when it carries several; nothing when it carries
// none, so that the window refuses the drop.
std::optional<QString> DroppedRecording(const QMimeData* data);

}  // namespace velbrin::ui
