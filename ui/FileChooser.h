#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/FileChoice.h"

class QWidget;

namespace velbrin::ui {

// What an open-kind chooser is asked for.
struct FileChooserRequest {
  QString defaultExtension;   // without the dot; added to a typed name that has none
  QString initialName;        // a name, or a pattern such as "*.wav" that filters the list
  QStringList moreFilters{};  // further filters to choose from, "音频文件 (*.flac *.ogg)" say
  QString title{};            // the chooser's caption; empty: the platform's
};

// A file chooser of the open kind: it does not insist that the file exists, so a new name may be
// typed, and it neither creates nor opens the chosen file.
class FileChooser {
 public:
  virtual ~FileChooser() = default;

  // The confirmed file, or nothing when the user cancelled.
  virtual std::optional<FileChoice> ChooseFile(QWidget* owner,
                                               const FileChooserRequest& request) = 0;
};

}  // namespace velbrin::ui
