// The main dialog with scripted choosers and recorded message boxes.
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "job/BaseNameRule.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "tests/ui/RecordingPresenter.h"
#include "tests/ui/ScriptedFileChooser.h"
#include "ui/AppResources.h"
#include "ui/MainDialogTemplate.h"
#include "ui/PreviewTexts.h"
#include "ui/PreviewWindow.h"
#include "ui/VelbrinDlg.h"
#include "ui/WaveformView.h"

namespace velbrin::ui {
namespace {

using testing::TempDir;

// The check boxes and radio buttons, in template order.
constexpr std::array kTickable{
    OutputBoxId(Output::WavHeader),
    OutputBoxId(Output::AdpcmHeader),
    OutputBoxId(Output::PcmHeader),
    OutputBoxId(Output::WavPlot),
    OutputBoxId(Output::AdpcmPlot),
    OutputBoxId(Output::PcmPlot),
    OutputBoxId(Output::Adpcm4Header),
    OutputBoxId(Output::Adpcm4Plot),
    OutputBoxId(Output::ListeningCopy),
    ids::kRatioFourBit,
    ids::kRatioTwoBit,
    ids::kDebug,
    ids::kOptimal,
};

// Icon 128 in these tests: a plain square of this colour.
constexpr QRgb kStandInIconColour = qRgb(0, 128, 0);

enum class Ending { CloseButton, EnterOnCheckBox, Escape, CloseBox, MenuClose };
enum class PreviewOpener { Button, MenuItem, Command };

// The dialog as the program shows it, with its choosers, message boxes and About box replaced.
struct Harness {
  testing::ScriptedFileChooser chooser;
  testing::RecordingPresenter messages;
  int aboutBoxes = 0;  // how often the About box was opened
  CVelbrinDlg dialog{chooser, messages, [this] { ++aboutBoxes; }};

  Harness() { dialog.show(); }

  QAbstractButton* Button(int id) const {
    return qobject_cast<QAbstractButton*>(dialog.Control(id));
  }
  QString EditText(int id) const { return qobject_cast<QLineEdit*>(dialog.Control(id))->text(); }
  void Click(int id) const { QTest::mouseClick(Button(id), Qt::LeftButton); }

  // Picks `recording` and `output` through the two choosers, as a user does before encoding.
  void ChooseFiles(const QString& recording, const QString& output) {
    chooser.Confirm(recording);
    chooser.Confirm(output);
    Click(ids::kOpenWav);
    Click(ids::kChooseOutput);
  }

  QList<int> Ticked() const {
    QList<int> ticked;
    for (int id : kTickable) {
      if (Button(id)->isChecked()) {
        ticked.append(id);
      }
    }
    return ticked;
  }

  // The number of the control with the focus, or kNoControlId.
  int FocusedId() const {
    for (const ControlTemplate& control : MainDialogTemplate().controls) {
      if (control.id != kNoControlId && dialog.Control(control.id) == QApplication::focusWidget()) {
        return control.id;
      }
    }
    return kNoControlId;
  }

  bool Activate() {
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
  }
};

QString Path(const TempDir& dir, const char* name) {
  return QString::fromStdString((dir / name).string());
}

void WriteRecording(const std::filesystem::path& file, std::size_t sampleCount) {
  std::vector<std::uint8_t> samples(sampleCount);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(128 + (i % 40) - 20);
  }
  testing::WriteFile(file, testing::PlainWav(samples));
}

// Drags `urls` onto `target` and drops them there; true when the target took the drag.
bool Drop(QWidget* target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
  return enter.isAccepted();
}

QStringList Files(const TempDir& dir) {
  QStringList names;
  for (const std::string& name : dir.Files()) {
    names.append(QString::fromStdString(name));
  }
  return names;
}

// What `action` prints on standard output, taken from the descriptor itself.
std::string StandardOutputOf(const std::function<void()>& action) {
  std::fflush(stdout);
  std::FILE* captured = std::tmpfile();
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(::fileno(captured), STDOUT_FILENO);
  action();
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::string printed;
  std::rewind(captured);
  for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured)) {
    printed += static_cast<char>(c);
  }
  std::fclose(captured);
  return printed;
}

}  // namespace

class VelbrinDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsDefaults() {
    Harness h;
    QCOMPARE(h.Ticked(),
             (QList<int>{OutputBoxId(Output::AdpcmHeader), OutputBoxId(Output::ListeningCopy),
                         ids::kRatioFourBit, ids::kDebug}));
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::AdpcmHeader)], 1);
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::ListeningCopy)], 1);
    QCOMPARE(h.dialog.m_ratio, 0);
    QCOMPARE(h.dialog.m_debug, 1);
    // Those two alone.
    QCOMPARE(std::accumulate(h.dialog.m_outputs.begin(), h.dialog.m_outputs.end(), 0), 2);
    for (int id : {ids::kWavPath, ids::kOutputPath}) {
      QVERIFY(h.EditText(id).isEmpty());
      QVERIFY(!h.dialog.Control(id)->isEnabled());
    }
    for (int id : {OutputBoxId(Output::AdpcmPlot), OutputBoxId(Output::Adpcm4Plot)}) {
      QVERIFY(!h.Button(id)->isEnabled());
    }
    for (QPushButton* button : h.dialog.findChildren<QPushButton*>()) {
      QVERIFY2(!button->isDefault(), qPrintable(button->text()));
    }
    QCOMPARE(h.dialog.focusWidget(), h.dialog.Control(ids::kOpenWav));
    QVERIFY(!h.dialog.windowIcon().isNull());
    QCOMPARE(h.dialog.windowIcon().pixmap(16).toImage().pixel(8, 8), kStandInIconColour);
    QCOMPARE(h.dialog.windowType(), Qt::Window);  // its own taskbar button
  }

  void tabVisitsTheTabStopsInTemplateOrder() {
    Harness h;
    QVERIFY(h.Activate());
    // Disabled boxes and the radio buttons, which have no tab stop, are passed over.
    const QList<int> expected{ids::kChooseOutput,
                              ids::kEncode,
                              OutputBoxId(Output::WavHeader),
                              OutputBoxId(Output::AdpcmHeader),
                              OutputBoxId(Output::PcmHeader),
                              OutputBoxId(Output::WavPlot),
                              OutputBoxId(Output::PcmPlot),
                              OutputBoxId(Output::Adpcm4Header),
                              OutputBoxId(Output::ListeningCopy),
                              ids::kClose,
                              ids::kDebug,
                              ids::kOptimal,
                              ids::kPreview,
                              ids::kOpenWav};
    QList<int> visited;
    for (int step = 0; step < expected.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(h.FocusedId());
    }
    QCOMPARE(visited, expected);
  }

  void clicksKeepTheFieldsEqualToTheControls() {
    Harness h;
    h.Click(OutputBoxId(Output::WavHeader));
    h.Click(ids::kRatioTwoBit);
    h.Click(ids::kDebug);
    h.Click(OutputBoxId(Output::AdpcmPlot));  // greyed: stays clear
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::WavHeader)], 1);
    QCOMPARE(h.dialog.m_ratio, 1);
    QCOMPARE(h.dialog.m_debug, 0);
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::AdpcmPlot)], 0);
    QVERIFY(!h.Button(ids::kRatioFourBit)->isChecked());
  }

  void choosersKeepTheTicks_data() {
    QTest::addColumn<int>("chooserButton");
    QTest::newRow("打开") << ids::kOpenWav;
    QTest::newRow("保存") << ids::kChooseOutput;
  }
  void choosersKeepTheTicks() {
    QFETCH(int, chooserButton);
    Harness h;
    h.Click(OutputBoxId(Output::WavHeader));
    h.Click(ids::kRatioTwoBit);
    h.chooser.Confirm(QStringLiteral("/clips/tone.wav"));
    h.Click(chooserButton);
    QCOMPARE(h.Ticked(),
             (QList<int>{OutputBoxId(Output::WavHeader), OutputBoxId(Output::AdpcmHeader),
                         OutputBoxId(Output::ListeningCopy), ids::kRatioTwoBit, ids::kDebug}));
  }

  void choosersAskForTheirKindOfFile() {
    Harness h;
    h.Click(ids::kOpenWav);
    h.Click(ids::kChooseOutput);
    QCOMPARE(h.chooser.requests.size(), 2u);
    QCOMPARE(h.chooser.requests[0].defaultExtension, QStringLiteral("wav"));
    QCOMPARE(h.chooser.requests[0].initialName, QStringLiteral("*.wav"));
    // Then what the importer reads, then every file.
    const QStringList& more = h.chooser.requests[0].moreFilters;
    QVERIFY(!more.isEmpty());
    QCOMPARE(more.back(), QStringLiteral("所有文件 (*)"));
#ifdef VELBRIN_UI_WITH_IMPORTER
    QVERIFY2(more.front().contains(QStringLiteral("*.flac")), qPrintable(more.front()));
#endif
    QCOMPARE(h.chooser.requests[1].defaultExtension, QStringLiteral("h"));
    QCOMPARE(h.chooser.requests[1].initialName, QStringLiteral("*.*"));
  }

  void cancellingAChooserChangesNothing() {
    Harness h;
    h.ChooseFiles(QStringLiteral("/clips/tone.wav"), QStringLiteral("/out/tone.h"));
    h.chooser.Cancel();
    h.chooser.Cancel();
    h.Click(ids::kOpenWav);
    h.Click(ids::kChooseOutput);
    QCOMPARE(h.dialog.m_wavPath, QStringLiteral("/clips/tone.wav"));
    QCOMPARE(h.dialog.m_outputPath, QStringLiteral("/out/tone.h"));
    QCOMPARE(h.dialog.m_baseName, QStringLiteral("tone"));
    QCOMPARE(h.EditText(ids::kWavPath), QStringLiteral("/clips/tone.wav"));
    QCOMPARE(h.EditText(ids::kOutputPath), QStringLiteral("/out/tone.h"));
  }

  void theOutputFileGivesPathAndBaseNameAndIsLeftAlone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a new name") << "tone.h"
                                << "tone" << false;
    QTest::newRow("an existing file") << "song.wav"
                                      << "song" << true;
  }
  void theOutputFileGivesPathAndBaseNameAndIsLeftAlone() {
    QFETCH(QString, name);
    QFETCH(QString, baseName);
    QFETCH(bool, exists);
    TempDir dir;
    const QString path = Path(dir, name.toUtf8().constData());
    if (exists) {
      testing::WriteFile(path.toStdString(), std::string_view("RIFF"));
    }
    Harness h;
    h.chooser.Confirm(path);
    h.Click(ids::kChooseOutput);
    QCOMPARE(h.EditText(ids::kOutputPath), path);
    QCOMPARE(h.dialog.m_outputPath, path);
    QCOMPARE(h.dialog.m_baseName, baseName);
    QCOMPARE(Files(dir), exists ? QStringList{"song.wav"} : QStringList{});
    if (exists) {
      QCOMPARE(testing::ReadFile(path.toStdString()), std::string("RIFF"));
    }
  }

  // Command 1 copies the controls into the fields before it ends the dialog; cancel copies
  // nothing. The box is ticked behind the dialog's back, so only a copy can bring it to the field.
  void endsOnCommandOneAndOnCancel_data() {
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("wavHeader");
    QTest::newRow("取消") << int(Ending::CloseButton) << kOkCommand << 1;
    QTest::newRow("Enter on a check box") << int(Ending::EnterOnCheckBox) << kOkCommand << 1;
    QTest::newRow("Esc") << int(Ending::Escape) << kCancelCommand << 0;
    QTest::newRow("close box") << int(Ending::CloseBox) << kCancelCommand << 0;
    QTest::newRow("the system menu's close") << int(Ending::MenuClose) << kCancelCommand << 0;
  }
  void endsOnCommandOneAndOnCancel() {
    QFETCH(int, ending);
    QFETCH(int, result);
    QFETCH(int, wavHeader);
    Harness h;
    h.Button(OutputBoxId(Output::WavHeader))->setChecked(true);
    switch (static_cast<Ending>(ending)) {
      case Ending::CloseButton:
        h.Click(ids::kClose);
        break;
      case Ending::EnterOnCheckBox:
        h.dialog.Control(OutputBoxId(Output::WavHeader))->setFocus();
        QTest::keyClick(h.dialog.Control(OutputBoxId(Output::WavHeader)), Qt::Key_Return);
        break;
      case Ending::Escape:
        QTest::keyClick(&h.dialog, Qt::Key_Escape);
        break;
      case Ending::CloseBox:
        h.dialog.close();
        break;
      case Ending::MenuClose:
        h.dialog.findChild<QMenu*>()->actions().front()->trigger();
        break;
    }
    QVERIFY(!h.dialog.isVisible());
    QCOMPARE(h.dialog.result(), result);
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::WavHeader)], wavHeader);
  }

  void enterOnAPushButtonPressesIt() {
    Harness h;
    h.chooser.Cancel();
    h.dialog.Control(ids::kChooseOutput)->setFocus();
    QTest::keyClick(h.dialog.Control(ids::kChooseOutput), Qt::Key_Return);
    QCOMPARE(h.chooser.requests.size(), 1u);
    QVERIFY(h.dialog.isVisible());
  }

  void theContextMenuHoldsTheAboutItem() {
    Harness h;
    auto* menu = h.dialog.findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 10);
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->text(), QStringLiteral("关于 Velbrin(&A)..."));
    QCOMPARE(items[3]->text(), QStringLiteral("预览(&P)..."));
    QCOMPARE(items[4]->text(), QStringLiteral("头文件注释用 UTF-8"));
    QCOMPARE(items[5]->text(), QStringLiteral("裁去首尾静音"));
    QCOMPARE(items[6]->text(), QStringLiteral("音量归一化"));
    QCOMPARE(items[7]->text(), QStringLiteral("后置滤波: 不用"));
    QCOMPARE(items[8]->text(), QStringLiteral("后置滤波: 逐个录音选择"));
    QCOMPARE(items[9]->text(), QStringLiteral("后置滤波: 两点平均"));

    QVERIFY(h.Activate());
    QTest::mouseClick(h.dialog.windowHandle(), Qt::RightButton, {}, QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_A);
    QCOMPARE(h.aboutBoxes, 1);
    QVERIFY(h.dialog.isVisible());
  }

  void f1OpensTheAboutBox() {
    Harness h;
    QVERIFY(h.Activate());
    QTest::keyClick(&h.dialog, Qt::Key_F1);
    QCOMPARE(h.aboutBoxes, 1);
    QVERIFY(h.dialog.isVisible());
  }

  // The platform keeps the low four bits of a system command for itself.
  void theAboutCommandIsMatchedWithoutItsLowBits_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("aboutBoxes");
    QTest::newRow("the About command") << kAboutCommand << 1;
    QTest::newRow("with all four low bits set") << (kAboutCommand | 0xF) << 1;
    QTest::newRow("the next command") << (kAboutCommand + 0x10) << 0;
    QTest::newRow("none") << 0 << 0;
  }
  void theAboutCommandIsMatchedWithoutItsLowBits() {
    QFETCH(int, command);
    QFETCH(int, aboutBoxes);
    Harness h;
    h.dialog.OnSysCommand(command);
    QCOMPARE(h.aboutBoxes, aboutBoxes);
    QVERIFY(h.dialog.isVisible());
  }

  void encodeWritesTheTickedOutputs_data() {
    QTest::addColumn<bool>("chooseOutput");
    QTest::addColumn<bool>("everyBox");
    QTest::addColumn<QStringList>("outFiles");
    QTest::addColumn<QStringList>("inFiles");
    QTest::newRow("defaults, into the output file's folder")
        << true << false << QStringList{"adpcm_tone.h", "tone.out"} << QStringList{"tone.wav"};
    QTest::newRow("no output file: beside the recording")
        << false << false << QStringList{} << QStringList{".out", "adpcm_.h", "tone.wav"};
    QTest::newRow("every box that can be ticked, 8:2")
        << true << true << QStringList{"adpcm4_tone.h", "adpcm_tone.h", "pcm_tone.h", "pcm_tone.m",
                                       "tone.out",      "wav_tone.h",   "wav_tone.m"}
        << QStringList{"tone.wav"};
  }
  void encodeWritesTheTickedOutputs() {
    QFETCH(bool, chooseOutput);
    QFETCH(bool, everyBox);
    QFETCH(QStringList, outFiles);
    QFETCH(QStringList, inFiles);
    TempDir in;
    TempDir out;
    WriteRecording(in / "tone.wav", 1000);
    Harness h;
    h.chooser.Confirm(Path(in, "tone.wav"));
    h.Click(ids::kOpenWav);
    if (chooseOutput) {
      h.chooser.Confirm(Path(out, "tone.h"));
      h.Click(ids::kChooseOutput);
    }
    if (everyBox) {
      for (int id : {OutputBoxId(Output::WavHeader), OutputBoxId(Output::WavPlot),
                     OutputBoxId(Output::PcmHeader), OutputBoxId(Output::PcmPlot),
                     OutputBoxId(Output::Adpcm4Header), ids::kRatioTwoBit}) {
        h.Click(id);
      }
    }
    h.Click(ids::kEncode);
    QCOMPARE(h.messages.texts, QStringList{QStringLiteral("编码完成!")});
    QCOMPARE(Files(out), outFiles);
    QCOMPARE(Files(in), inFiles);
    QVERIFY(h.dialog.isVisible());
  }

  // The ratio and the "bebug" box reach the run: the header names the ratio, and the recording's
  // first two samples differ by 1, so the start predictor is the base (128 for 8:4, 154 for 8:2,
  // 0 with the box clear) less 1.
  void theRatioAndTheDebugBoxReachTheRun_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("valpred");
    QTest::newRow("defaults") << QList<int>{} << "8:4"
                              << "0x7f";
    QTest::newRow("8:2") << QList<int>{ids::kRatioTwoBit} << "8:2"
                         << "0x99";
    QTest::newRow("bebug cleared") << QList<int>{ids::kDebug} << "8:4"
                                   << "0xff";
    QTest::newRow("8:2, bebug cleared") << QList<int>{ids::kRatioTwoBit, ids::kDebug} << "8:2"
                                        << "0xff";
  }
  void theRatioAndTheDebugBoxReachTheRun() {
    QFETCH(QList<int>, clicks);
    QFETCH(QString, ratio);
    QFETCH(QString, valpred);
    TempDir dir;
    WriteRecording(dir / "tone.wav", 1000);
    Harness h;
    h.ChooseFiles(Path(dir, "tone.wav"), Path(dir, "tone.h"));
    for (int id : clicks) {
      h.Click(id);
    }
    h.Click(ids::kEncode);
    const std::string header = testing::ReadFile(dir / "adpcm_tone.h");
    QVERIFY(header.find(platform::Gbk("压缩比:" + ratio.toStdString())) != std::string::npos);
    QVERIFY(header.find("#define valpred_adpcm_tone  " + valpred.toStdString()) !=
            std::string::npos);
  }

  // The date the dialog was started with dates the headers, past 2038 too; one that cannot date
  // them is shown at "压缩", once, and nothing is written.
  void theDateItWasGivenDatesTheHeaders() {
    TempDir dir;
    WriteRecording(dir / "tone.wav", 1000);
    Harness h;
    h.ChooseFiles(Path(dir, "tone.wav"), Path(dir, "tone.h"));
    h.dialog.DateHeadersBy("4107542400");  // 2100-03-01 00:00 UTC
    h.Click(ids::kEncode);
    QVERIFY(testing::ReadFile(dir / "adpcm_tone.h").find("2100.3.1  0:0 ") != std::string::npos);

    std::filesystem::remove(dir / "adpcm_tone.h");
    std::filesystem::remove(dir / "tone.out");
    h.dialog.DateHeadersBy("abc");
    h.Click(ids::kEncode);
    QCOMPARE(h.messages.texts.size(), 2);
    QVERIFY2(h.messages.texts[1].startsWith(QStringLiteral("SOURCE_DATE_EPOCH=\"abc\"")),
             qPrintable(h.messages.texts[1]));
    QCOMPARE(Files(dir), QStringList{QStringLiteral("tone.wav")});
  }

  // A file that could not be written is told once, where the user looks: the completion box
  // names it with the system's reason, and no writer's line goes to standard output as well.
  void aWriteFailureIsToldOnceInTheCompletionBox() {
    TempDir dir;
    WriteRecording(dir / "tone.wav", 1000);
    std::filesystem::create_directory(dir / "tone.out");
    Harness h;
    h.ChooseFiles(Path(dir, "tone.wav"), Path(dir, "tone.h"));
    const std::string printed = StandardOutputOf([&h] { h.Click(ids::kEncode); });
    QCOMPARE(h.messages.texts.size(), 1);
    QVERIFY2(h.messages.texts[0].startsWith(
                 QStringLiteral("编码完成!\n以下文件未能写入:\n  tone.out (Is a directory)")),
             qPrintable(h.messages.texts[0]));
    QVERIFY2(printed.find("wrong") == std::string::npos, printed.c_str());
    QCOMPARE(Files(dir), (QStringList{QStringLiteral("adpcm_tone.h"), QStringLiteral("tone.out"),
                                      QStringLiteral("tone.wav")}));
  }

  void aMissingRecordingKeepsTheDialogAndItsSettings() {
    TempDir dir;
    Harness h;
    h.ChooseFiles(Path(dir, "missing.wav"), Path(dir, "tone.h"));
    h.Click(OutputBoxId(Output::WavHeader));
    h.Click(ids::kEncode);
    h.Click(ids::kEncode);
    QCOMPARE(h.messages.texts.size(), 2);
    QVERIFY2(h.messages.texts[0].startsWith(QStringLiteral("打开文件失败!")),
             qPrintable(h.messages.texts[0]));
    QCOMPARE(h.messages.ownerVisible, (std::vector<bool>{true, true}));
    QVERIFY(h.dialog.isVisible());
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::WavHeader)], 1);
    QCOMPARE(h.dialog.m_baseName, QStringLiteral("tone"));
    QCOMPARE(Files(dir), QStringList{});
    // The text is the one it always was; beneath it, the file and the system's reason.
    QCOMPARE(h.messages.texts[0], QStringLiteral("打开文件失败!"));
    QVERIFY2(h.messages.details[0].contains(Path(dir, "missing.wav")) &&
                 h.messages.details[0].contains(QStringLiteral("No such file or directory")),
             qPrintable(h.messages.details[0]));
  }

  // "最优编码" reaches the run: its codes are the optimal search's, the same decoder plays them,
  // and the completion message says which encoder ran.
  void theOptimalBoxReachesTheRun() {
    TempDir dir;
    WriteRecording(dir / "tone.wav", 1000);
    Harness h;
    h.ChooseFiles(Path(dir, "tone.wav"), Path(dir, "tone.h"));
    h.Click(ids::kEncode);
    const std::string standard = testing::ReadFile(dir / "adpcm_tone.h");
    h.Click(ids::kOptimal);
    h.Click(ids::kEncode);
    const std::string optimal = testing::ReadFile(dir / "adpcm_tone.h");
    QCOMPARE(h.messages.texts.size(), 2);
    QCOMPARE(h.messages.texts[0], QStringLiteral("编码完成!"));
    QVERIFY2(h.messages.texts[1].contains(QStringLiteral("最优编码")),
             qPrintable(h.messages.texts[1]));
    QVERIFY(standard != optimal);
  }

  // Only the bare "bebug" box shows: its tooltip says what it does.
  void theDebugBoxSaysWhatItDoes() {
    Harness h;
    const QString tip = h.dialog.Control(ids::kDebug)->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("128")) && tip.contains(QStringLiteral("154")),
             qPrintable(tip));
  }

  // The added controls sit in free space: inside the dialog, over no other control (the group
  // box around "预览" aside).
  void theAddedControlsCoverNoOtherControl() {
    Harness h;
    for (int added : {ids::kOptimal, ids::kPreview}) {
      const QRect rect = h.dialog.Control(added)->geometry();
      QVERIFY(h.dialog.rect().contains(rect));
      for (const ControlTemplate& control : MainDialogTemplate().controls) {
        if (control.id == added || control.kind == ControlKind::GroupBox ||
            control.id == kNoControlId) {
          continue;
        }
        QVERIFY2(!h.dialog.Control(control.id)->geometry().intersects(rect),
                 qPrintable(QStringLiteral("%1 over %2").arg(added).arg(control.id)));
      }
    }
  }

  void thePreviewOpensBesideTheDialog_data() {
    QTest::addColumn<int>("opener");
    QTest::newRow("预览") << int(PreviewOpener::Button);
    QTest::newRow("the context menu's item") << int(PreviewOpener::MenuItem);
    QTest::newRow("its command, low bits set") << int(PreviewOpener::Command);
  }
  void thePreviewOpensBesideTheDialog() {
    QFETCH(int, opener);
    Harness h;
    QCOMPARE(h.dialog.preview(), nullptr);
    switch (static_cast<PreviewOpener>(opener)) {
      case PreviewOpener::Button:
        h.Click(ids::kPreview);
        break;
      case PreviewOpener::MenuItem:
        h.dialog.findChild<QMenu*>()->actions().at(3)->trigger();
        break;
      case PreviewOpener::Command:
        h.dialog.OnSysCommand(CVelbrinDlg::kPreviewCommand | 0xF);
        break;
    }
    QVERIFY(h.dialog.preview() != nullptr);
    QVERIFY(h.dialog.preview()->isVisible());
    QCOMPARE(h.dialog.preview()->windowTitle(), Text(PreviewText::WindowTitle));
    QVERIFY(h.dialog.isVisible());
    h.Click(OutputBoxId(Output::WavHeader));  // the dialog stays usable
    QCOMPARE(h.dialog.m_outputs[IndexOf(Output::WavHeader)], 1);
  }

  // The context menu's trim and normalize items are off at start; ticked, they shape the run's
  // clip and the preview's, and the preview's own boxes tick them in turn.
  void theShapingItemsReachTheRunAndThePreview() {
    TempDir dir;
    std::vector<std::uint8_t> samples(100, 128);  // silence, then a quiet tone
    for (int i = 0; i < 200; ++i) {
      samples.push_back(static_cast<std::uint8_t>(128 + (i % 20) - 10));
    }
    testing::WriteFile(dir / "quiet.wav", testing::PlainWav(samples));
    Harness h;
    const auto item = [&h](const char* text) -> QAction* {
      for (QAction* action : h.dialog.findChildren<QAction*>()) {
        if (action->text() == QString::fromUtf8(text)) {
          return action;
        }
      }
      return nullptr;
    };
    QAction* trim = item("裁去首尾静音");
    QAction* normalize = item("音量归一化");
    QVERIFY(trim != nullptr && normalize != nullptr);
    QVERIFY(trim->isCheckable() && !trim->isChecked());
    QVERIFY(normalize->isCheckable() && !normalize->isChecked());

    trim->trigger();
    h.ChooseFiles(Path(dir, "quiet.wav"), Path(dir, "out.h"));
    h.Click(ids::kEncode);
    QVERIFY(!h.messages.texts.isEmpty());
    QVERIFY2(h.messages.texts.back().contains(QStringLiteral("开头 60 个, 结尾 0 个")),
             qPrintable(h.messages.texts.back()));

    h.Click(ids::kPreview);
    PreviewWindow* preview = h.dialog.preview();
    QSignalSpy shown(preview, &PreviewWindow::figuresShown);
    QVERIFY(shown.wait(20000));
    QVERIFY(preview->TrimBox()->isChecked());
    QCOMPARE(preview->view()->total(), 240u);
    preview->NormalizeBox()->click();
    QVERIFY(normalize->isChecked());
    QCOMPARE(h.dialog.m_shaping, (ClipShaping{true, true}));
    QVERIFY(shown.wait(20000));
    QVERIFY(preview->figures()->shaping.gain.has_value());
  }

  // The filter items, one per value of the filter option, are one choice, off at start; the one
  // chosen filters the run's clip as --filter does.
  void theFilterItemsChooseTheRunsPostFilter() {
    TempDir dir;
    WriteRecording(dir / "tone.wav", 1000);
    Harness h;
    QList<QAction*> items;
    for (QAction* action : h.dialog.findChildren<QMenu*>().front()->actions()) {
      if (action->text().startsWith(QStringLiteral("后置滤波"))) {
        items.push_back(action);
      }
    }
    QCOMPARE(items.size(), 3);
    QVERIFY(items[0]->isChecked() && !items[1]->isChecked() && !items[2]->isChecked());
    h.ChooseFiles(Path(dir, "tone.wav"), Path(dir, "tone.h"));
    h.Click(ids::kEncode);
    const std::string plain = testing::ReadFile(dir / "adpcm_tone.h");
    items[2]->trigger();
    QVERIFY(items[2]->isChecked() && !items[0]->isChecked());
    QCOMPARE(h.dialog.m_filter, PostFilterChoice::On);
    h.Click(ids::kEncode);
    QVERIFY2(h.messages.texts.back().contains(QStringLiteral("后置滤波: 两点平均")),
             qPrintable(h.messages.texts.back()));
    QVERIFY(testing::ReadFile(dir / "adpcm_tone.h") != plain);
  }

  // The recording, the ratio, the "bebug" box and the encoder reach the open preview; its own
  // encoder box sets the dialog's.
  void theDialogsSettingsReachThePreview() {
    TempDir dir;
    WriteRecording(dir / "tone.wav", 1000);
    Harness h;
    h.Click(ids::kPreview);
    PreviewWindow* preview = h.dialog.preview();
    QSignalSpy shown(preview, &PreviewWindow::figuresShown);
    h.chooser.Confirm(Path(dir, "tone.wav"));
    h.Click(ids::kOpenWav);
    QVERIFY(shown.wait(20000));
    QCOMPARE(preview->view()->total(), 1000u);
    const auto marked = [preview](RatioMode ratio, Encoder encoder) {
      return preview->SignalToNoiseCell(ratio, encoder)->text().endsWith(QStringLiteral("◀"));
    };
    QVERIFY(marked(RatioMode::FourBit, Encoder::Standard));

    h.Click(ids::kRatioTwoBit);
    QVERIFY(marked(RatioMode::TwoBit, Encoder::Standard));
    h.Click(ids::kOptimal);
    QVERIFY(marked(RatioMode::TwoBit, Encoder::Optimal));
    QVERIFY(preview->EncoderBox()->isChecked());
    const std::uint8_t valpredWithBebug =
        preview->figures()->Clip(RatioMode::TwoBit, Encoder::Optimal).valpredInitial;
    h.Click(ids::kDebug);
    QVERIFY(preview->Busy());
    QVERIFY(shown.wait(20000));
    QVERIFY(preview->figures()->Clip(RatioMode::TwoBit, Encoder::Optimal).valpredInitial !=
            valpredWithBebug);

    preview->EncoderBox()->click();
    QCOMPARE(h.dialog.m_optimal, 0);
    QVERIFY(!h.Button(ids::kOptimal)->isChecked());
    QVERIFY(marked(RatioMode::TwoBit, Encoder::Standard));
  }

  void aDroppedFileFillsTheWavField_data() {
    QTest::addColumn<bool>("onThePreview");
    QTest::newRow("on the dialog") << false;
    QTest::newRow("on the preview") << true;
  }
  void aDroppedFileFillsTheWavField() {
    QFETCH(bool, onThePreview);
    Harness h;
    h.Click(OutputBoxId(Output::WavHeader));
    QWidget* target = &h.dialog;
    if (onThePreview) {
      h.Click(ids::kPreview);
      target = h.dialog.preview();
    }
    QVERIFY(!Drop(target, {QUrl(QStringLiteral("https://example.org/tone.wav"))}));
    QVERIFY(h.dialog.m_wavPath.isEmpty());
    QVERIFY(Drop(target, {QUrl::fromLocalFile(QStringLiteral("/clips/tone.wav"))}));
    QCOMPARE(h.dialog.m_wavPath, QStringLiteral("/clips/tone.wav"));
    QCOMPARE(h.EditText(ids::kWavPath), QStringLiteral("/clips/tone.wav"));
    QCOMPARE(h.Ticked(),
             (QList<int>{OutputBoxId(Output::WavHeader), OutputBoxId(Output::AdpcmHeader),
                         OutputBoxId(Output::ListeningCopy), ids::kRatioFourBit, ids::kDebug}));
  }

  // The rule every front end shares: a name the command line refuses writes nothing here either.
  void aBaseNameTheSharedRuleRefusesWritesNothing() {
    const QString control =
        QString::fromStdString(BaseNameRefusal(BaseNameProblem::ControlCharacter).Rendered());
    const QString parent =
        QString::fromStdString(BaseNameRefusal(BaseNameProblem::ParentFolder).Rendered());
    struct Case {
      const char* file;
      QString said;
    };
    const Case cases[] = {
        {"tone\xF0\x9F\x94\x8A.h", QStringLiteral("GBK")},  // a loudspeaker emoji
        {"to\nne.h", control},
        {"to\xE2\x80\xA8ne.h", control},
        {"to..ne.h", parent},
    };
    for (const Case& c : cases) {
      TempDir dir;
      WriteRecording(dir / "tone.wav", 100);
      Harness h;
      h.ChooseFiles(Path(dir, "tone.wav"), Path(dir, c.file));
      h.Click(ids::kEncode);
      QCOMPARE(h.messages.texts.size(), 1);
      QVERIFY2(h.messages.texts[0].contains(c.said), qPrintable(h.messages.texts[0]));
      QCOMPARE(Files(dir), QStringList{"tone.wav"});
    }
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::VelbrinDlgTest)
#include "VelbrinDlgTest.moc"
