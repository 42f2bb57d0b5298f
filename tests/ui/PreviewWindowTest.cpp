// The preview window: its figures against the core's runs, its lanes against the exported arrays,
// results made obsolete while they were computed, playing without a device, and dropped files.
#include <QAudioDevice>
#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QtTest>
#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "codec/CodeClip.h"
#include "job/ArrayWarnings.h"
#include "job/RunConversion.h"
#include "job/SignalToNoise.h"
#include "platform/TextEncoding.h"
#include "tests/firmware/FirmwareClip.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "ui/PreviewTexts.h"
#include "ui/PreviewWindow.h"
#include "ui/WaveformView.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::ui {
namespace {

using testing::TempDir;
using Track = PlaybackSource::Track;

constexpr std::array kRatios{RatioMode::FourBit, RatioMode::TwoBit};
constexpr std::array kEncoders{Encoder::Standard, Encoder::Optimal};

std::filesystem::path WriteClip(const TempDir& dir, const std::string& name, std::size_t count) {
  const std::filesystem::path path = dir / name;
  testing::WriteFile(path, testing::PlainWav(testing::SynthesiseClip(count)));
  return path;
}

RunSettings Settings(const std::filesystem::path& wav, RatioMode ratio, bool debug,
                     Encoder encoder) {
  RunSettings settings;
  settings.wavPath = wav;
  settings.baseName = platform::FileText::Gbk("clip");
  settings.outputFolder = wav.parent_path();
  settings.ratio = ratio;
  settings.debug = debug;
  settings.encoder = encoder;
  return settings;
}

// The preview without a sound device, reading as `reader` does.
struct Preview {
  PreviewWindow window;
  QSignalSpy shown{&window, &PreviewWindow::figuresShown};

  explicit Preview(SampleReader reader = ReadWavSamples)
      : window(std::move(reader), QAudioDevice()) {
    window.show();
  }

  // Sets the settings and waits for the figures they need, if any.
  bool Show(const RunSettings& settings) {
    window.SetSettings(settings);
    return !window.Busy() || shown.wait(20000);
  }
};

QStringList LabelTexts(const QWidget& window) {
  QStringList texts;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    texts.append(label->text());
  }
  return texts;
}

void Drop(QWidget* target, const QList<QUrl>& urls, bool expectAccepted) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  QCOMPARE(enter.isAccepted(), expectAccepted);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
}

}  // namespace

class PreviewWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Every cell of the table is the signal-to-noise ratio the run of that ratio and encoder
  // reports, and the chosen one alone is marked.
  void theTableHoldsTheRunsFigures_data() {
    QTest::addColumn<bool>("debug");
    QTest::newRow("bebug set") << true;
    QTest::newRow("bebug clear") << false;
  }
  void theTableHoldsTheRunsFigures() {
    QFETCH(bool, debug);
    TempDir dir;
    const auto wav = WriteClip(dir, "clip.wav", 3001);
    Preview p;
    QVERIFY(p.Show(Settings(wav, RatioMode::TwoBit, debug, Encoder::Standard)));
    for (RatioMode ratio : kRatios) {
      for (Encoder encoder : kEncoders) {
        RunSettings settings = Settings(wav, ratio, debug, encoder);
        settings.outputs = OutputSet::None();
        testing::RecordingSink sink;
        const RunOutcome run = RunConversion(settings, sink);
        QCOMPARE(p.window.figures()->SignalToNoise(ratio, encoder), run.signalToNoiseDb);
        const QString text = Text(PreviewText::SnrDb).arg(run.signalToNoiseDb, 0, 'f', 2);
        const bool chosen = ratio == RatioMode::TwoBit && encoder == Encoder::Standard;
        QCOMPARE(p.window.SignalToNoiseCell(ratio, encoder)->text(),
                 chosen ? Text(PreviewText::ChosenMark).arg(text) : text);
      }
    }
  }

  // The result lane is the "pcm_" array the run of the same settings writes; a change of ratio
  // or encoder needs no new computation.
  void theResultLaneIsThePcmArray() {
    TempDir dir;
    const auto wav = WriteClip(dir, "clip.wav", 2003);
    Preview p;
    for (bool debug : {true, false}) {
      for (RatioMode ratio : kRatios) {
        for (Encoder encoder : kEncoders) {
          RunSettings settings = Settings(wav, ratio, debug, encoder);
          QVERIFY(p.Show(settings));
          settings.outputs = OutputSet::None();
          settings.outputs.Set(Output::PcmHeader, true);
          testing::RecordingSink sink;
          RunConversion(settings, sink);
          const auto header = testing::ReadHeaderArray(dir.path(), "pcm_clip");
          QVERIFY(header.has_value());
          const std::span<const std::uint8_t> lane = p.window.view()->DecodedLane();
          QCOMPARE(std::vector<std::uint8_t>(lane.begin(), lane.end()), header->values);
        }
      }
    }
    QCOMPARE(p.shown.size(), 2);  // once for each "bebug" setting
  }

  // So is a converted recording's, shaped, whose optimal codes aim at its levels.
  void aConvertedRecordingsLaneIsThePcmArrayToo() {
    TempDir dir;
    const auto wav = WriteClip(dir, "clip.wav", 3000);
    SampleReader converting = [](std::span<std::uint8_t> samples,
                                 const std::filesystem::path& path) {
      WavReadResult read = ReadWavSamples(samples, path);
      read.conversion = SourceConversion{"16-bit, 1 channel, 44100 Hz", 16, 1, 44100, 0};
      for (std::size_t i = 0; i < read.sampleCount; ++i) {
        read.levels.push_back(static_cast<float>(samples[i]) + 0.3F);
      }
      return read;
    };
    Preview p(converting);
    for (RatioMode ratio : kRatios) {
      for (Encoder encoder : kEncoders) {
        RunSettings settings = Settings(wav, ratio, true, encoder);
        settings.shaping = {.trim = true, .normalize = true};
        QVERIFY(p.Show(settings));
        settings.outputs = OutputSet::None();
        settings.outputs.Set(Output::PcmHeader, true);
        testing::RecordingSink sink;
        RunConversion(settings, sink, converting);
        const auto header = testing::ReadHeaderArray(dir.path(), "pcm_clip");
        QVERIFY(header.has_value());
        const std::span<const std::uint8_t> lane = p.window.view()->DecodedLane();
        QCOMPARE(std::vector<std::uint8_t>(lane.begin(), lane.end()), header->values);
      }
    }
  }

  void theFactsOfTheRecordingAreShown() {
    TempDir dir;
    const auto wav = WriteClip(dir, "clip.wav", 65536);
    // As the importer reports a converted recording.
    SampleReader converting = [](std::span<std::uint8_t> samples,
                                 const std::filesystem::path& path) {
      WavReadResult read = ReadWavSamples(samples, path);
      read.conversion = SourceConversion{"16-bit, 2 channels, 44100 Hz", 16, 2, 44100, 17};
      return read;
    };
    Preview p(converting);
    QVERIFY(p.Show(Settings(wav, RatioMode::FourBit, true, Encoder::Standard)));
    const QString all = LabelTexts(p.window).join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("65536 个采样, 8.192 s")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("8:4 32768 字节, 8:2 16384 字节")), qPrintable(all));
    // In one language: the channels and the rate as numbers, the encoding as the importer names it.
    QVERIFY2(
        all.contains(QStringLiteral("已从 16-bit (2 个声道, 44100 Hz) 转换为 8 位单声道 8000 Hz")),
        qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("converted")), qPrintable(all));
    QVERIFY2(all.contains(Text(PreviewText::Clipped).arg(17)), qPrintable(all));
    // 32768 bytes for "8:4" pass the limit; the 16384 of "8:2" do not.
    const std::string warning =
        ArrayWarning(platform::FileText::Gbk("adpcm_clip"), 32768)->Rendered();
    QVERIFY2(all.contains(QString::fromStdString(warning)), qPrintable(all));
    QVERIFY(!ArrayWarning(platform::FileText::Gbk("adpcm_clip"), 16384));
  }

  // A converted recording's cells give the figure against the recording, the 8-bit one beside it.
  void aConvertedRecordingsFiguresAreAgainstTheRecording() {
    TempDir dir;
    const auto wav = WriteClip(dir, "clip.wav", 4000);
    SampleReader converting = [](std::span<std::uint8_t> samples,
                                 const std::filesystem::path& path) {
      WavReadResult read = ReadWavSamples(samples, path);
      read.conversion = SourceConversion{"16-bit, 1 channel, 44100 Hz", 16, 1, 44100, 0};
      for (std::size_t i = 0; i < read.sampleCount; ++i) {
        read.levels.push_back(static_cast<float>(samples[i]) + 0.3F);
      }
      return read;
    };
    Preview p(converting);
    QVERIFY(p.Show(Settings(wav, RatioMode::FourBit, true, Encoder::Optimal)));
    for (const Combination& combination : kCombinations) {
      const std::size_t i = CombinationIndex(combination.ratio, combination.encoder);
      QVERIFY(p.window.figures()->recordingSignalToNoiseDb[i].has_value());
      const QString expected =
          Text(PreviewText::SnrCell)
              .arg(Text(PreviewText::SnrDb)
                       .arg(*p.window.figures()->recordingSignalToNoiseDb[i], 0, 'f', 2),
                   Text(PreviewText::SnrDb).arg(p.window.figures()->signalToNoiseDb[i], 0, 'f', 2));
      const QLabel* label = p.window.SignalToNoiseCell(combination.ratio, combination.encoder);
      const QString cell = label->text();
      QVERIFY2(cell.startsWith(expected), qPrintable(cell + " / " + expected));
      // Every line shows whole at the window's default size, which the table does not widen; the
      // chosen cell's in bold too.
      QCOMPARE(p.window.width(), 900);
      for (const QString& line : cell.split(QLatin1Char('\n'))) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(),
                 qPrintable(line));
      }
    }
  }

  void anUnreadableRecordingSaysWhy() {
    TempDir dir;
    Preview p;
    QVERIFY(p.Show(Settings(dir / "missing.wav", RatioMode::FourBit, true, Encoder::Standard)));
    QVERIFY(!p.window.figures()->read.ok());
    QCOMPARE(p.window.view()->total(), 0u);
    const QStringList labels = LabelTexts(p.window);
    QVERIFY2(std::any_of(labels.begin(), labels.end(),
                         [](const QString& text) { return text.startsWith("打开文件失败!"); }),
             qPrintable(labels.join('\n')));
  }

  // The first computation reads a recording that takes until the test lets it go; a newer
  // setting arrives meanwhile, and only its figures are ever shown.
  void aNewerSettingDropsTheOlderResult_data() {
    QTest::addColumn<bool>("otherRecording");
    QTest::newRow("another recording") << true;
    QTest::newRow("the bebug box") << false;
  }
  void aNewerSettingDropsTheOlderResult() {
    QFETCH(bool, otherRecording);
    TempDir dir;
    const auto first = WriteClip(dir, "first.wav", 1500);
    const auto second = otherRecording ? WriteClip(dir, "second.wav", 700) : first;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto returned = std::make_shared<std::atomic<int>>(0);
    SampleReader reader = [=](std::span<std::uint8_t> samples, const std::filesystem::path& path) {
      if (calls->fetch_add(1) == 0) {
        released.wait();
      }
      WavReadResult read = ReadWavSamples(samples, path);
      returned->fetch_add(1);
      return read;
    };
    Preview p(reader);
    p.window.SetSettings(Settings(first, RatioMode::FourBit, true, Encoder::Standard));
    QVERIFY(p.window.Busy());
    QTRY_COMPARE(calls->load(), 1);
    // The same recording with the box cleared, or another one with the same setting.
    const RunSettings newer =
        Settings(second, RatioMode::FourBit, otherRecording, Encoder::Standard);
    p.window.SetSettings(newer);
    const bool shown = p.shown.wait(20000);
    release.set_value();
    QVERIFY(shown);
    QTRY_COMPARE(returned->load(), 2);
    QTest::qWait(50);  // for the older thread's end to be handed over, and dropped

    QCOMPARE(p.shown.size(), 1);
    QVERIFY(!p.window.Busy());
    const PreviewFigures& figures = *p.window.figures();
    auto samples = std::make_unique<SampleBuffer>();
    const WavReadResult read = ReadWavSamples(*samples, second);
    const std::span<const std::uint8_t> input(samples->data(), read.sampleCount);
    QCOMPARE(figures.input, std::vector<std::uint8_t>(input.begin(), input.end()));
    auto clip = std::make_unique<CodedClip>();
    CodeClip(input, CodingChoice{RatioMode::FourBit, newer.debug, Encoder::Standard}, *clip);
    QCOMPARE(figures.Clip(RatioMode::FourBit, Encoder::Standard).valpredInitial,
             clip->valpredInitial);
    const std::span<const std::uint8_t> lane = p.window.view()->DecodedLane();
    QVERIFY(std::equal(lane.begin(), lane.end(), clip->Decoded().begin(), clip->Decoded().end()));
  }

  void withoutADeviceThePlayControlsAreOff() {
    TempDir dir;
    Preview p;
    QVERIFY(p.Show(
        Settings(WriteClip(dir, "clip.wav", 800), RatioMode::FourBit, true, Encoder::Standard)));
    for (QAbstractButton* button : {p.window.PlayButton(Track::Input),
                                    p.window.PlayButton(Track::Decoded), p.window.StopButton()}) {
      QVERIFY(!button->isEnabled());
      QCOMPARE(button->toolTip(), Text(PreviewText::NoAudioDevice));
    }
    // Said beside the buttons too, not only under a pointer resting on one.
    QVERIFY(p.window.NoPlaybackNote()->isVisible());
    QCOMPARE(p.window.NoPlaybackNote()->text(), Text(PreviewText::NoAudioDevice));
    // The keys change nothing else either.
    QTest::keyClick(&p.window, Qt::Key_Space);
    QTest::keyClick(&p.window, Qt::Key_B);
    QCOMPARE(p.window.view()->total(), 800u);
  }

  void theSelectionShowsItsRangeAndSignalToNoise() {
    TempDir dir;
    const auto wav = WriteClip(dir, "clip.wav", 8000);
    Preview p;
    QVERIFY(p.Show(Settings(wav, RatioMode::TwoBit, true, Encoder::Standard)));
    WaveformView* view = p.window.view();
    const int x0 = view->Scale().ColumnOf(2000);
    const int x1 = view->Scale().ColumnOf(4000);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(x0, 30));
    QTest::mouseMove(view, QPoint(x1, 30));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(x1, 30));
    const SampleSpan span = *view->selection();
    const std::size_t length = span.end - span.begin;
    const double db =
        SignalToNoiseDb(std::span(p.window.figures()->input).subspan(span.begin, length),
                        p.window.figures()
                            ->Clip(RatioMode::TwoBit, Encoder::Standard)
                            .Decoded()
                            .subspan(span.begin, length));
    const QString expected = Text(PreviewText::Selection)
                                 .arg(QString::number(double(span.begin) / 8000, 'f', 3))
                                 .arg(QString::number(double(span.end) / 8000, 'f', 3))
                                 .arg(length)
                                 .arg(Text(PreviewText::SnrDb).arg(db, 0, 'f', 2));
    const QStringList labels = LabelTexts(p.window);
    QVERIFY2(labels.contains(expected), qPrintable(labels.join('\n')));
  }

  void theEncoderBoxFollowsAndReports() {
    Preview p;
    TempDir dir;
    QVERIFY(p.Show(
        Settings(WriteClip(dir, "clip.wav", 500), RatioMode::FourBit, true, Encoder::Optimal)));
    QVERIFY(p.window.EncoderBox()->isChecked());
    QVERIFY(p.window.SignalToNoiseCell(RatioMode::FourBit, Encoder::Optimal)
                ->text()
                .endsWith(QStringLiteral("◀")));
    QSignalSpy chosen(&p.window, &PreviewWindow::encoderChosen);
    p.window.EncoderBox()->click();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<Encoder>(), Encoder::Standard);
  }

  void theKeysZoomAndMoveTheView() {
    TempDir dir;
    Preview p;
    QVERIFY(p.Show(
        Settings(WriteClip(dir, "clip.wav", 8000), RatioMode::FourBit, true, Encoder::Standard)));
    WaveformView* view = p.window.view();
    QTest::keyClick(&p.window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view->visible(), 4000u);
    // Around the centre: sample 4000 keeps its column, near the middle of the view.
    QVERIFY2(view->first() >= 1990 && view->first() <= 2010,
             qPrintable(QString::number(view->first())));
    QTest::keyClick(&p.window, Qt::Key_Home);
    QCOMPARE(view->first(), 0u);
    QTest::keyClick(&p.window, Qt::Key_Right);
    QCOMPARE(view->first(), 400u);
    QTest::keyClick(&p.window, Qt::Key_End);
    QCOMPARE(view->first(), 4000u);
    QTest::keyClick(&p.window, Qt::Key_Left);
    QCOMPARE(view->first(), 3600u);
    QTest::keyClick(&p.window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view->visible(), 8000u);
    QCOMPARE(view->first(), 0u);
  }

  void aDroppedFileIsHandedToTheDialog() {
    Preview p;
    QSignalSpy dropped(&p.window, &PreviewWindow::recordingDropped);
    Drop(&p.window, {QUrl(QStringLiteral("https://example.org/a.wav"))}, false);
    QCOMPARE(dropped.size(), 0);
    Drop(&p.window, {QUrl::fromLocalFile(QStringLiteral("/clips/voice.flac"))}, true);
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped[0][0].toString(), QStringLiteral("/clips/voice.flac"));
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::PreviewWindowTest)
#include "PreviewWindowTest.moc"
