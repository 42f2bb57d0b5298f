// Two thousand presses of "压缩" in one dialog, on random recordings good and bad, every output
// ticked: the heap must end where it stood after the first hundred, so that a dialog left open all
// day does not grow.
#include <QAbstractButton>
#include <QtTest>
#include <random>

#include "tests/support/SoakInputs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScriptedFileChooser.h"
#include "ui/MainDialogTemplate.h"
#include "ui/MessagePresenter.h"
#include "ui/VelbrinDlg.h"

namespace velbrin::ui {
namespace {

// Dismisses every message box at once and keeps nothing of it.
class DiscardingPresenter : public MessagePresenter {
 public:
  void Show(QWidget* /*owner*/, const QString& /*text*/, const QString& /*detail*/) override {
    ++shown;
  }
  int shown = 0;
};

constexpr int kRuns = 2000;
constexpr int kWarmUp = 100;

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void twoThousandRunsLeaveTheHeapAsTheyFoundIt() {
    const testing::SoakInputs inputs;
    testing::TempDir out;
    testing::ScriptedFileChooser chooser;
    DiscardingPresenter messages;
    CVelbrinDlg dialog(chooser, messages, [] {});
    dialog.DateHeadersBy("1204898700");
    dialog.show();
    chooser.Confirm(QString::fromStdString((out / "soak.h").string()));
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(ids::kChooseOutput)),
                      Qt::LeftButton);
    dialog.m_outputs.fill(1);
    auto* encode = qobject_cast<QAbstractButton*>(dialog.Control(ids::kEncode));
    std::mt19937 random(13);
    std::size_t afterWarmUp = 0;
    for (int run = 0; run < kRuns; ++run) {
      const auto& file = inputs.files()[random() % inputs.files().size()];
      dialog.m_wavPath = QString::fromStdString(file.string());
      dialog.m_ratio = static_cast<std::int32_t>(random() % 2);
      dialog.m_debug = static_cast<std::int32_t>(random() % 2);
      dialog.CopyFieldsToControls();
      QTest::mouseClick(encode, Qt::LeftButton);
      if (run + 1 == kWarmUp) {
        afterWarmUp = testing::LiveHeapBytes();
      }
    }
    const std::size_t atEnd = testing::LiveHeapBytes();
    QCOMPARE(messages.shown, kRuns);
    QVERIFY2(atEnd <= afterWarmUp + testing::kSoakGrowthAllowed,
             qPrintable(QStringLiteral("heap after %1 runs: %2 bytes; after %3: %4")
                            .arg(kWarmUp)
                            .arg(afterWarmUp)
                            .arg(kRuns)
                            .arg(atEnd)));
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::SoakTest)
#include "SoakTest.moc"
