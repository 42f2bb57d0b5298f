// `velbrin FILE`, as the desktop entry starts it: the application opens the dialog with FILE in the
// WAV field, made absolute, and nothing is read or written until "压缩".
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>
#include <array>
#include <filesystem>
#include <vector>

#include "app/Velbrin.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "tests/ui/ModalWatcher.h"
#include "ui/MainDialogTemplate.h"
#include "ui/TemplateDialog.h"

namespace velbrin::app {
namespace {

// A folder name outside ASCII, so that the argument's encoding matters on the way to the run.
constexpr char kClipFolder[] = "录音";
constexpr char kClipName[] = "hello.wav";

}  // namespace

class OpenRecordingTest : public QObject {
  Q_OBJECT

 public:
  OpenRecordingTest(CVelbrinApp& application, std::filesystem::path clipFolder)
      : application_(application), clipFolder_(std::move(clipFolder)) {}

 private slots:
  void showsTheFileAndWaitsForEncode() {
    QString shown;
    std::vector<std::string> beforeEncode;
    QString message;
    std::vector<std::string> afterEncode;
    testing::WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<ui::TemplateDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shown = qobject_cast<QLineEdit*>(dialog->Control(ui::ids::kWavPath))->text();
      beforeEncode = testing::FilesIn(clipFolder_);
      testing::WhenModalShows(
          [&](QWidget* box) { message = qobject_cast<QMessageBox*>(box)->text(); });
      QTest::mouseClick(dialog->Control(ui::ids::kEncode), Qt::LeftButton);
      afterEncode = testing::FilesIn(clipFolder_);
    });
    application_.InitInstance();

    QVERIFY2(QFileInfo(shown).isAbsolute(), qPrintable(shown));
    QVERIFY(std::filesystem::equivalent(shown.toStdString(), clipFolder_ / kClipName));
    QCOMPARE(beforeEncode, std::vector<std::string>{kClipName});
    QCOMPARE(message, QStringLiteral("编码完成!"));
    // The dialog's defaults, beside the recording since no output file was chosen.
    QCOMPARE(afterEncode, (std::vector<std::string>{".out", "adpcm_.h", kClipName}));
  }

 private:
  CVelbrinApp& application_;
  std::filesystem::path clipFolder_;
};

}  // namespace velbrin::app

int main(int /*argc*/, char** argv) {
  velbrin::testing::TempDir folder;
  const std::filesystem::path clipFolder = folder / velbrin::app::kClipFolder;
  std::filesystem::create_directory(clipFolder);
  const std::vector<std::uint8_t> samples(800, 128);
  velbrin::testing::WriteFile(clipFolder / velbrin::app::kClipName,
                              velbrin::testing::PlainWav(samples));
  // The argument is relative to the folder the program starts in.
  std::filesystem::current_path(folder.path());
  std::string relativeClip = std::string(velbrin::app::kClipFolder) + "/" + velbrin::app::kClipName;
  std::array<char*, 2> arguments{argv[0], relativeClip.data()};
  int count = static_cast<int>(arguments.size());
  velbrin::app::CVelbrinApp application(count, arguments.data());

  velbrin::app::OpenRecordingTest test(application, clipFolder);
  std::array<char*, 1> testArguments{argv[0]};
  return QTest::qExec(&test, static_cast<int>(testArguments.size()), testArguments.data());
}

#include "OpenRecordingTest.moc"
