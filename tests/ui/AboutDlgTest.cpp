// The About box.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/AboutDlg.h"
#include "ui/DialogTemplate.h"

namespace velbrin::app {
namespace {

enum class Ending { OkButton, Enter, Escape, CloseBox };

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
};

}  // namespace velbrin::app

QTEST_MAIN(velbrin::app::AboutDlgTest)
#include "AboutDlgTest.moc"
