// The About box.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/AboutDlg.h"
#include "ui/DialogTemplate.h"

namespace velbrin::app {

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
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("确定") << 0 << ui::kOkCommand;
    QTest::newRow("Enter") << 1 << ui::kOkCommand;
    QTest::newRow("Esc") << 2 << ui::kCancelCommand;
    QTest::newRow("close box") << 3 << ui::kCancelCommand;
  }
  void closesEveryWay() {
    QFETCH(int, action);
    QFETCH(int, result);
    CAboutDlg about;
    about.show();
    switch (action) {
      case 0:
        QTest::mouseClick(about.Control(ui::kOkCommand), Qt::LeftButton);
        break;
      case 1:
        QTest::keyClick(&about, Qt::Key_Return);
        break;
      case 2:
        QTest::keyClick(&about, Qt::Key_Escape);
        break;
      default:
        about.close();
    }
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), result);
  }
};

}  // namespace velbrin::app

QTEST_MAIN(velbrin::app::AboutDlgTest)
#include "AboutDlgTest.moc"
