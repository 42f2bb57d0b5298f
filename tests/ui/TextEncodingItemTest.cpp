// The context menu's "头文件注释用 UTF-8": off at start, and once ticked the dialog's runs write
// the headers' Chinese comments in UTF-8, every other byte the same as with GBK.
#include <QAbstractButton>
#include <QAction>
#include <QtTest>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "tests/ui/RecordingPresenter.h"
#include "tests/ui/ScriptedFileChooser.h"
#include "ui/MainDialogTemplate.h"
#include "ui/VelbrinDlg.h"

namespace velbrin::ui {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QAction* TextEncodingItem(const CVelbrinDlg& dialog) {
  for (QAction* action : dialog.findChildren<QAction*>()) {
    if (action->text() == QStringLiteral("头文件注释用 UTF-8")) {
      return action;
    }
  }
  return nullptr;
}

// Runs the dialog once on `recording`, writing into `folder` under `name` (UTF-8), with the item
// ticked or not; the adpcm_ header's bytes.
std::string HeaderWritten(const std::filesystem::path& recording,
                          const std::filesystem::path& folder, bool utf8,
                          const std::string& name = "clip") {
  testing::ScriptedFileChooser chooser;
  testing::RecordingPresenter messages;
  CVelbrinDlg dialog(chooser, messages, [] {});
  dialog.show();
  QAction* item = TextEncodingItem(dialog);
  if (item == nullptr || !item->isCheckable() || item->isChecked()) {
    return {};
  }
  if (utf8) {
    item->trigger();
  }
  chooser.Confirm(QString::fromStdString(recording.string()));
  chooser.Confirm(QString::fromStdString((folder / (name + ".h")).string()));
  for (int id : {ids::kOpenWav, ids::kChooseOutput, ids::kEncode}) {
    qobject_cast<QAbstractButton*>(dialog.Control(id))->click();
  }
  return ReadAll(folder / ("adpcm_" + name + ".h"));
}

}  // namespace

class TextEncodingItemTest : public QObject {
  Q_OBJECT

 private slots:
  void utf8CommentsReachTheRun() {
    testing::TempDir dir;
    std::vector<std::uint8_t> samples(400);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<std::uint8_t>(128 + (i % 40) - 20);
    }
    testing::WriteFile(dir / "in.wav", testing::PlainWav(samples));
    std::filesystem::create_directory(dir / "gbk");
    std::filesystem::create_directory(dir / "utf8");

    const std::string gbk = HeaderWritten(dir / "in.wav", dir / "gbk", false);
    const std::string utf8 = HeaderWritten(dir / "in.wav", dir / "utf8", true);
    QVERIFY(!gbk.empty());
    QVERIFY(gbk != utf8);
    // The same text, only in the other encoding.
    QCOMPARE(platform::Utf8ToGbk(utf8).value_or(""), gbk);
  }

  // With UTF-8 texts the base name needs no GBK form: a bell names the file and the array.
  void aNameWithoutAGbkFormServesUtf8Texts() {
    testing::TempDir dir;
    testing::WriteFile(dir / "in.wav", testing::PlainWav(std::vector<std::uint8_t>(100, 0x80)));
    const std::string bell = "\xF0\x9F\x94\x94";
    const std::string header = HeaderWritten(dir / "in.wav", dir.path(), true, bell);
    QVERIFY(header.find("flash unsigned char adpcm_" + bell + "[]={") != std::string::npos);
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::TextEncodingItemTest)
#include "TextEncodingItemTest.moc"
