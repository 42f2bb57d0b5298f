// The About box, on its own and as the main dialog opens it.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "app/AboutDlg.h"
#include "tests/ui/ModalWatcher.h"
#include "tests/ui/RecordingPresenter.h"
#include "tests/ui/ScriptedFileChooser.h"
#include "ui/DialogTemplate.h"
#include "ui/VelbrinDlg.h"

namespace velbrin::app {
namespace {

enum class Ending { OkButton, Enter, Escape, CloseBox };
enum class Route { ContextMenu, F1 };

// Asks the shown main dialog for the About box the way a user does.
void AskForAbout(ui::CVelbrinDlg& dialog, Route route) {
  if (route == Route::F1) {
    QTest::keyClick(&dialog, Qt::Key_F1);
    return;
  }
  auto* menu = dialog.findChild<QMenu*>();
  QVERIFY(menu != nullptr);
  QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, QPoint(10, 10));
  QTRY_VERIFY(menu->isVisible());
  QTest::keyClick(menu, Qt::Key_A);
}

}  // namespace

class AboutDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheIconTheVersionAndOk() {
    CAboutDlg about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("关于 Velbrin"));
    QStringList texts;
    bool iconShown = false;
    for (QLabel* label : about.findChildren<QLabel*>()) {
      texts.append(label->text());
      iconShown = iconShown || !label->pixmap().isNull();
    }
    QVERIFY(texts.contains(QStringLiteral("Velbrin 1.2 版")));
    QVERIFY(iconShown);
    auto* ok = qobject_cast<QPushButton*>(about.Control(ui::kOkCommand));
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    QCOMPARE(about.focusWidget(), ok);
  }

  void closesEveryWay_data() {
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("result");
    QTest::newRow("确定") << int(Ending::OkButton) << ui::kOkCommand;
    QTest::newRow("Enter") << int(Ending::Enter) << ui::kOkCommand;
    QTest::newRow("Esc") << int(Ending::Escape) << ui::kCancelCommand;
    QTest::newRow("close box") << int(Ending::CloseBox) << ui::kCancelCommand;
  }
  void closesEveryWay() {
    QFETCH(int, ending);
    QFETCH(int, result);
    CAboutDlg about;
    about.show();
    switch (static_cast<Ending>(ending)) {
      case Ending::OkButton:
        QTest::mouseClick(about.Control(ui::kOkCommand), Qt::LeftButton);
        break;
      case Ending::Enter:
        QTest::keyClick(&about, Qt::Key_Return);
        break;
      case Ending::Escape:
        QTest::keyClick(&about, Qt::Key_Escape);
        break;
      case Ending::CloseBox:
        about.close();
        break;
    }
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), result);
  }

  // The main dialog as the application builds it.
  void theMainDialogOpensItModally_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("context menu") << int(Route::ContextMenu);
    QTest::newRow("F1") << int(Route::F1);
  }
  void theMainDialogOpensItModally() {
    QFETCH(int, route);
    testing::ScriptedFileChooser chooser;
    testing::RecordingPresenter messages;
    ui::CVelbrinDlg dialog(chooser, messages, ShowAboutBox);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QString shown;
    testing::WhenModalShows([&shown](QWidget* modal) {
      QVERIFY(qobject_cast<CAboutDlg*>(modal) != nullptr);
      shown = modal->windowTitle();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    AskForAbout(dialog, static_cast<Route>(route));
    QCOMPARE(shown, QStringLiteral("关于 Velbrin"));
    QVERIFY(dialog.isVisible());
  }
};

}  // namespace velbrin::app

QTEST_MAIN(velbrin::app::AboutDlgTest)
#include "AboutDlgTest.moc"
