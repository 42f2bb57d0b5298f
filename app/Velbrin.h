#pragma once

#include <QApplication>

namespace velbrin::app {

// The application: it runs the main dialog, and the program ends when the dialog closes. There is
// no other window, no menu bar and no stored setting.
class CVelbrinApp : public QApplication {
  Q_OBJECT

 public:
  CVelbrinApp(int& argc, char** argv);

  // Runs the main dialog modally, with the recording named on the command line chosen; false:
  // there is no event loop to enter afterwards.
  bool InitInstance();
};

}  // namespace velbrin::app
