#include "app/Velbrin.h"

#include "app/AboutDlg.h"
#include "app/RecordingToOpen.h"
#include "ui/AppResources.h"
#include "ui/QtFileChooser.h"
#include "ui/QtMessagePresenter.h"
#include "ui/ResourceIcon.h"
#include "ui/VelbrinDlg.h"

namespace velbrin::app {

CVelbrinApp::CVelbrinApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("velbrin"));
  setWindowIcon(ui::LoadIconResource(ui::kApplicationIcon));
}

bool CVelbrinApp::InitInstance() {
  ui::QtFileChooser chooser;
  ui::QtMessagePresenter messages(QString::fromUtf16(ui::kApplicationName));
  ui::CVelbrinDlg dialog(chooser, messages, ShowAboutBox);
  // Only fills the field, as "打开" would: nothing is read until "压缩".
  dialog.m_wavPath = RecordingToOpen(arguments());
  dialog.exec();  // 1 or 2: either way the program ends
  return false;
}

}  // namespace velbrin::app
