#include "app/Velbrin.h"

#include "app/AboutDlg.h"
#include "app/DialogLanguage.h"
#include "app/RecordingToOpen.h"
#include "platform/EndSignalWatcher.h"
#include "platform/LocalTime.h"
#include "ui/AppResources.h"
#include "ui/QtFileChooser.h"
#include "ui/QtMessagePresenter.h"
#include "ui/ResourceIcon.h"
#include "ui/VelbrinDlg.h"

namespace velbrin::app {

CVelbrinApp::CVelbrinApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("velbrin"));
  UseDialogLanguage(DialogLanguageOf(QLocale::system()), platform::LocaleFolderBesideProgram());
  setWindowIcon(ui::LoadIconResource(ui::kApplicationIcon));
}

bool CVelbrinApp::InitInstance() {
  ui::QtFileChooser chooser;
  ui::QtMessagePresenter messages(QString::fromUtf16(ui::kApplicationName));
  ui::CVelbrinDlg dialog(chooser, messages, ShowAboutBox);
  // Only fills the field, as "打开" would: nothing is read until "压缩".
  dialog.m_wavPath = RecordingToOpen(arguments());
  // The session ending (SIGTERM, SIGHUP) or an interrupt: the run in progress finishes its file,
  // every window closes, and the program ends by the signal.
  std::stop_source stop;
  platform::EndSignalWatcher watcher(stop, [] {
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
  });
  dialog.StopRunsWhen(stop.get_token());
  if (const std::optional<std::string_view> date = platform::SourceDateEpochVariable()) {
    dialog.DateHeadersBy(std::string(*date));
  }
  dialog.exec();  // 1 or 2: either way the program ends
  watcher.EndIfSignalled();
  return false;
}

}  // namespace velbrin::app
