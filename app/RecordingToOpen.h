#pragma once

#include <QString>
#include <QStringList>

namespace velbrin::app {

// The recording named on the command line (`velbrin FILE`, as the desktop entry starts it), made
// absolute against the current folder; empty when none is named. The dialog holds one
// recording, so only the first argument counts.
QString RecordingToOpen(const QStringList& arguments);

}  // namespace velbrin::app
