#pragma once

#include "ui/TemplateDialog.h"

namespace velbrin::app {

// The About box: the application icon, the name and version, and "确定". It has no data and
// handles nothing itself; "确定", Enter, Esc and the close box end it.
class CAboutDlg : public ui::TemplateDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

// The main dialog's About command: opens the box modally and returns once it is closed.
void ShowAboutBox();

}  // namespace velbrin::app
