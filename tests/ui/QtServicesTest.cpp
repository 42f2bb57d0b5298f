// The Qt implementations behind the chooser and message-box interfaces, driven as a user would.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "tests/support/TempDir.h"
#include "tests/ui/ModalWatcher.h"
#include "ui/QtFileChooser.h"
#include "ui/QtMessagePresenter.h"

namespace velbrin::ui {
namespace {

// Types `name` into the file dialog's name field and presses Enter, or Esc for nothing.
void AnswerFileDialog(std::optional<QString> name) {
  testing::WhenModalShows([name](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    if (!name) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field != nullptr);
    field->setText(*name);
    QTest::keyClick(field, Qt::Key_Return);
  });
}

}  // namespace

class QtServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void aTypedNewNameGetsTheDefaultExtension() {
    testing::TempDir dir;
    QtFileChooser chooser;
    AnswerFileDialog(QString::fromStdString((dir / "tone").string()));
    std::optional<FileChoice> choice =
        chooser.ChooseFile(nullptr, {QStringLiteral("h"), QStringLiteral("*.*")});
    QVERIFY(choice.has_value());
    QCOMPARE(choice->fullPath, QString::fromStdString((dir / "tone.h").string()));
    QCOMPARE(choice->title, QStringLiteral("tone"));
    QVERIFY(dir.Files().empty());
  }

  // The initial pattern is the first filter, the request's others follow in order.
  void offersThePatternThenTheFurtherFilters() {
    QtFileChooser chooser;
    QStringList offered;
    testing::WhenModalShows([&offered](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      offered = dialog->nameFilters();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const QStringList more{QStringLiteral("音频文件 (*.flac *.ogg)"),
                           QStringLiteral("所有文件 (*)")};
    chooser.ChooseFile(nullptr, {QStringLiteral("wav"), QStringLiteral("*.wav"), more});
    QCOMPARE(offered, QStringList{QStringLiteral("*.wav")} + more);
  }

  void cancellingGivesNothing() {
    QtFileChooser chooser;
    AnswerFileDialog(std::nullopt);
    QVERIFY(!chooser.ChooseFile(nullptr, {QStringLiteral("wav"), QStringLiteral("*.wav")}));
  }

  void aMessageBoxHasTheTitleAndOnlyOk() {
    QtMessagePresenter presenter(QStringLiteral("Velbrin"));
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Warning;
    testing::WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      buttons = box->standardButtons();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    presenter.Show(nullptr, QStringLiteral("编码完成!"));
    QCOMPARE(title, QStringLiteral("Velbrin"));
    QCOMPARE(text, QStringLiteral("编码完成!"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(icon, QMessageBox::NoIcon);
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::QtServicesTest)
#include "QtServicesTest.moc"
