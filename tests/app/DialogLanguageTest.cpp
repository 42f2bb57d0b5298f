// The dialog's language as the environment chooses it. The test runs in the environment ctest
// gives it (LANG alone: en_US.UTF-8, zh_CN.UTF-8 or C), and VELBRIN_EXPECTED_LANGUAGE says which
// language that must give: the system's UI languages are read from the environment at start.
#include <QAbstractButton>
#include <QAction>
#include <QAudioDevice>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "app/AboutDlg.h"
#include "app/DialogLanguage.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "ui/FileChooser.h"
#include "ui/MainDialogTemplate.h"
#include "ui/MessagePresenter.h"
#include "ui/PreviewWindow.h"
#include "ui/VelbrinDlg.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::app {
namespace {

namespace ids = ui::ids;

struct Caption {
  int control;
  const char* chinese;
  const char* english;
};

// The controls whose caption the translation changes; the others keep theirs in both.
constexpr std::array kCaptions{
    Caption{ids::kOpenWav, "打开", "Open"},
    Caption{ids::kChooseOutput, "保存", "Save"},
    Caption{ids::kEncode, "压缩", "Encode"},
    Caption{ids::kClose, "取消", "Cancel"},
    Caption{ids::kOptimal, "最优编码", "Optimal"},
    Caption{ids::kPreview, "预览", "View"},
    Caption{ids::kRatioFourBit, "8:4", "8:4"},
    Caption{ui::OutputBoxId(Output::AdpcmHeader), "adpcm_.h", "adpcm_.h"},
};

// The texts without a control number: labels, group boxes, the context menu's items.
struct Text {
  const char* chinese;
  const char* english;
};

constexpr std::array kLabels{Text{"WAV文件:", "WAV file:"}, Text{"生成目录:", "Output:"}};
constexpr std::array kGroups{Text{"输出文件", "Output files"}, Text{"压缩比", "Ratio"}};
constexpr std::array kMenuItems{
    Text{"关闭(&C)", "&Close"},
    Text{"关于 Velbrin(&A)...", "&About Velbrin..."},
    Text{"预览(&P)...", "&Preview..."},
    Text{"头文件注释用 UTF-8", "UTF-8 comments in headers"},
};

class TitleRecorder : public ui::FileChooser {
 public:
  std::optional<ui::FileChoice> ChooseFile(QWidget*,
                                           const ui::FileChooserRequest& request) override {
    titles.append(request.title);
    return std::nullopt;
  }
  QStringList titles;
};

class MessageRecorder : public ui::MessagePresenter {
 public:
  void Show(QWidget*, const QString& text, const QString& = {}) override { texts.append(text); }
  QStringList texts;
};

// A push button's size hint has a minimum width of the style's; its caption needs only the text
// and the frame.
bool Fits(const QAbstractButton& button) {
  if (qobject_cast<const QPushButton*>(&button) != nullptr) {
    constexpr int kFrame = 6;
    return button.fontMetrics().horizontalAdvance(button.text()) + kFrame <= button.width();
  }
  return button.sizeHint().width() <= button.width() + 1;
}

template <class Widget>
QStringList TextsOf(const QWidget& parent) {
  QStringList texts;
  for (const Widget* child : parent.findChildren<Widget*>()) {
    if constexpr (std::is_same_v<Widget, QGroupBox>) {
      texts.append(child->title());
    } else {
      texts.append(child->text());
    }
  }
  return texts;
}

}  // namespace

class DialogLanguageTest : public QObject {
  Q_OBJECT

  bool english_ = false;

  QString Expected(const char* chinese, const char* english) const {
    return QString::fromUtf8(english_ ? english : chinese);
  }

 private slots:
  void initTestCase() {
    english_ = qgetenv("VELBRIN_EXPECTED_LANGUAGE") == "en";
    const platform::Language language = DialogLanguageOf(QLocale::system());
    QCOMPARE(language == platform::Language::English, english_);
    UseDialogLanguage(language, VELBRIN_LOCALE_FOLDER);
  }

  void mainDialogCaptions() {
    TitleRecorder chooser;
    MessageRecorder messages;
    ui::CVelbrinDlg dialog(chooser, messages, [] {});
    dialog.show();
    QCOMPARE(dialog.windowTitle(),
             Expected("ADPCM 压缩软件V1.2  压缩比 1:4", "ADPCM Compressor V1.2  Ratio 1:4"));
    for (const Caption& caption : kCaptions) {
      auto* button = qobject_cast<QAbstractButton*>(dialog.Control(caption.control));
      QCOMPARE(button->text(), Expected(caption.chinese, caption.english));
      // Shortened rather than moved: a caption fits the control the template gives it.
      QVERIFY2(Fits(*button), qPrintable(button->text()));
    }
    const QStringList labels = TextsOf<QLabel>(dialog);
    for (const Text& label : kLabels) {
      QVERIFY2(labels.contains(Expected(label.chinese, label.english)), label.english);
    }
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      QVERIFY2(label->sizeHint().width() <= label->width() + 1, qPrintable(label->text()));
    }
    const QStringList groups = TextsOf<QGroupBox>(dialog);
    for (const Text& group : kGroups) {
      QVERIFY2(groups.contains(Expected(group.chinese, group.english)), group.english);
    }
    const QStringList items = TextsOf<QAction>(dialog);
    for (const Text& item : kMenuItems) {
      QVERIFY2(items.contains(Expected(item.chinese, item.english)), item.english);
    }
  }

  void chooserTitles() {
    TitleRecorder chooser;
    MessageRecorder messages;
    ui::CVelbrinDlg dialog(chooser, messages, [] {});
    dialog.show();
    qobject_cast<QAbstractButton*>(dialog.Control(ids::kOpenWav))->click();
    qobject_cast<QAbstractButton*>(dialog.Control(ids::kChooseOutput))->click();
    QCOMPARE(chooser.titles, (QStringList{Expected("打开", "Open recording"),
                                          Expected("保存", "Choose output name")}));
  }

  // The core's messages follow the dialog: the run's Chinese text is translated at the sink.
  void coreMessage() {
    TitleRecorder chooser;
    MessageRecorder messages;
    ui::CVelbrinDlg dialog(chooser, messages, [] {});
    dialog.show();
    dialog.m_wavPath = QStringLiteral("/nonexistent/missing.wav");
    dialog.CopyFieldsToControls();
    qobject_cast<QAbstractButton*>(dialog.Control(ids::kEncode))->click();
    QCOMPARE(messages.texts.value(0), Expected("打开文件失败!", "Failed to open the file!"));
  }

  // The preview shows the core's refusals and warnings in the dialog's language too, as every
  // sink renders them.
  void previewMessages_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    const auto bytes = [](const std::vector<std::uint8_t>& file) {
      return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    };
    const std::vector<std::uint8_t> samples(100, 0x80);
    QTest::newRow("refused")
        << bytes(testing::WavBuilder().Riff("XXXX").Format().Data(samples).Bytes())
        << QStringLiteral("不是有效的WAV文件: 文件头为 \"XXXX\", 不是 \"RIFF\"")
        << QStringLiteral("Not a valid WAV file: the file starts with \"XXXX\", not \"RIFF\"");
    QTest::newRow("warned")
        << bytes(testing::WavBuilder().Riff().Format(1, 11025).Data(samples).Bytes())
        << QStringLiteral("警告: 文件的采样率为 11025 Hz, 输出按 8000 Hz 播放")
        << QStringLiteral(
               "Warning: the file's sample rate is 11025 Hz; the outputs play at 8000 Hz");
  }
  void previewMessages() {
    QFETCH(QByteArray, file);
    testing::TempDir dir;
    testing::WriteFile(dir / "clip.wav", std::vector<std::uint8_t>(file.begin(), file.end()));
    ui::PreviewWindow preview(ReadWavSamples, QAudioDevice());
    QSignalSpy shown(&preview, &ui::PreviewWindow::figuresShown);
    preview.show();
    RunSettings settings;
    settings.wavPath = dir / "clip.wav";
    settings.baseName = platform::FileText::Gbk("clip");
    preview.SetSettings(settings);
    QVERIFY(!preview.Busy() || shown.wait(20000));
    const QStringList labels = TextsOf<QLabel>(preview);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    const QString expected = english_ ? english : chinese;
    QVERIFY2(std::any_of(labels.begin(), labels.end(),
                         [&](const QString& text) { return text.contains(expected); }),
             qPrintable(labels.join('\n')));
  }

  // A converted recording's preview at the window's default size: its note in one language, and
  // every figure of the table whole, the chosen one's in bold too.
  void previewOfAConvertedRecording() {
    testing::TempDir dir;
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < 6000; ++i) {
      samples.push_back(static_cast<std::uint8_t>(128 + (i * 37 % 91) - 45));
    }
    testing::WriteFile(dir / "clip.wav", testing::PlainWav(samples));
    const SampleReader converting = [](std::span<std::uint8_t> into,
                                       const std::filesystem::path& path) {
      WavReadResult read = ReadWavSamples(into, path);
      read.conversion = SourceConversion{"16-bit, 1 channel, 48000 Hz", 16, 1, 48000, 0};
      for (std::size_t i = 0; i < read.sampleCount; ++i) {
        read.levels.push_back(static_cast<float>(into[i]) - 0.4F);
      }
      return read;
    };
    ui::PreviewWindow preview(converting, QAudioDevice());
    QSignalSpy shown(&preview, &ui::PreviewWindow::figuresShown);
    preview.show();
    RunSettings settings;
    settings.wavPath = dir / "clip.wav";
    settings.baseName = platform::FileText::Gbk("clip");
    preview.SetSettings(settings);
    QVERIFY(!preview.Busy() || shown.wait(20000));
    const QStringList labels = TextsOf<QLabel>(preview);
    const QString note = Expected("已从 16-bit (1 个声道, 48000 Hz) 转换为 8 位单声道 8000 Hz",
                                  "Converted from 16-bit (channels: 1, 48000 Hz) to 8-bit mono "
                                  "8000 Hz");
    QVERIFY2(labels.contains(note), qPrintable(labels.join('\n')));
    QCOMPARE(preview.width(), 900);
    for (RatioMode ratio : {RatioMode::FourBit, RatioMode::TwoBit}) {
      for (Encoder encoder : {Encoder::Standard, Encoder::Optimal}) {
        const QLabel* cell = preview.SignalToNoiseCell(ratio, encoder);
        for (const QString& line : cell->text().split(QLatin1Char('\n'))) {
          QVERIFY2(cell->fontMetrics().horizontalAdvance(line) <= cell->contentsRect().width(),
                   qPrintable(line));
        }
      }
    }
  }

  void aboutBox() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), Expected("关于 Velbrin", "About Velbrin"));
    QVERIFY(TextsOf<QLabel>(about).contains(Expected("Velbrin 1.2 版", "Velbrin version 1.2")));
    auto* ok = qobject_cast<QPushButton*>(about.Control(ui::kOkCommand));
    QCOMPARE(ok->text(), Expected("确定", "OK"));
  }

  // Qt's own texts, which the file chooser and message boxes show, speak the dialog's language.
  void qtStandardButtons() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), Expected("取消", "Cancel"));
  }
};

}  // namespace velbrin::app

QTEST_MAIN(velbrin::app::DialogLanguageTest)
#include "DialogLanguageTest.moc"
