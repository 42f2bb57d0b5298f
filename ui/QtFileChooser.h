#pragma once

#include <QString>

#include "ui/FileChooser.h"

namespace velbrin::ui {

// The chooser of the desktop: Qt's own file dialog. Each chooser opens in the folder of the file
// last confirmed, as the Windows choosers do.
class QtFileChooser : public FileChooser {
 public:
  std::optional<FileChoice> ChooseFile(QWidget* owner, const FileChooserRequest& request) override;

 private:
  QString lastFolder_;
};

}  // namespace velbrin::ui
