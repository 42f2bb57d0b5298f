// The waveform view, rendered offscreen and read back pixel by pixel.
#include <QImage>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/WaveformView.h"

namespace velbrin::ui {
namespace {

using Lane = WaveformView::Lane;

constexpr int kWidth = 400;
constexpr int kHeight = 320;
constexpr std::size_t kLength = 4000;  // 10 samples a column when the whole clip shows

std::vector<std::uint8_t> Silence() {
  return std::vector<std::uint8_t>(kLength, 128);
}

std::vector<std::uint8_t> Spike(std::size_t at, std::uint8_t value) {
  std::vector<std::uint8_t> samples = Silence();
  samples[at] = value;
  return samples;
}

// 15 samples high, 15 low: every third column of ten samples holds an edge.
std::vector<std::uint8_t> Square() {
  std::vector<std::uint8_t> samples(kLength);
  for (std::size_t i = 0; i < kLength; ++i) {
    samples[i] = (i / 15) % 2 == 0 ? 230 : 20;
  }
  return samples;
}

// The rows of `lane` in column x drawn in `colour`, top to bottom.
std::vector<int> DrawnRows(const QImage& image, const WaveformView& view, Lane lane, int x,
                           QRgb colour) {
  std::vector<int> rows;
  const QRect rect = view.LaneRect(lane);
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
      rows.push_back(y);
    }
  }
  return rows;
}

std::vector<int> RowsBetween(int top, int bottom) {
  std::vector<int> rows;
  for (int y = top; y <= bottom; ++y) {
    rows.push_back(y);
  }
  return rows;
}

QImage Render(WaveformView& view) {
  QImage image(view.size(), QImage::Format_RGB32);
  view.render(&image);
  return image;
}

struct View {
  WaveformView view;
  View(std::vector<std::uint8_t> input, std::vector<std::uint8_t> decoded) {
    view.resize(kWidth, kHeight);
    view.SetSignals(std::move(input), std::move(decoded));
  }
};

// In every column of every lane, the drawn pixels are exactly the rows from the highest to the
// lowest value of the samples [first + x·perColumn, first + (x+1)·perColumn) (whole numbers here),
// or the one sample first + x/columnsPerSample when zoomed in.
void ExpectColumnsMatchSamples(WaveformView& view, const std::vector<std::uint8_t>& input,
                               const std::vector<std::uint8_t>& decoded) {
  const QImage image = Render(view);
  std::vector<int> difference(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    difference[i] = int{decoded[i]} - int{input[i]};
  }
  const std::size_t first = view.first();
  const std::size_t visible = view.visible();
  for (int x = 0; x < kWidth; ++x) {
    std::size_t begin = first + std::size_t(x) * visible / kWidth;
    std::size_t end =
        visible >= std::size_t(kWidth) ? first + std::size_t(x + 1) * visible / kWidth : begin + 1;
    auto check = [&](Lane lane, auto values, QRgb colour) {
      const auto [low, high] = std::minmax_element(values.begin() + begin, values.begin() + end);
      const std::vector<int> expected =
          RowsBetween(view.RowOf(lane, *high), view.RowOf(lane, *low));
      QVERIFY2(DrawnRows(image, view, lane, x, colour) == expected,
               qPrintable(QStringLiteral("lane %1, column %2").arg(int(lane)).arg(x)));
    };
    check(Lane::Input, input, WaveformView::kWaveColour);
    check(Lane::Decoded, decoded, WaveformView::kWaveColour);
    check(Lane::Difference, difference, WaveformView::kDifferenceColour);
  }
}

// The columns of `lane` drawn anywhere but on the row of `level` alone.
QList<int> ColumnsOffLevel(WaveformView& view, Lane lane, int level) {
  const QImage image = Render(view);
  const QRgb colour =
      lane == Lane::Difference ? WaveformView::kDifferenceColour : WaveformView::kWaveColour;
  QList<int> columns;
  for (int x = 0; x < kWidth; ++x) {
    if (DrawnRows(image, view, lane, x, colour) != std::vector<int>{view.RowOf(lane, level)}) {
      columns.append(x);
    }
  }
  return columns;
}

}  // namespace

class WaveformViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Zoom levels: the whole clip (10 samples a column), and samples 1200..1399 (2 columns a
  // sample).
  void columnsShowTheSamplesUnderThem_data() {
    QTest::addColumn<std::vector<std::uint8_t>>("input");
    QTest::addColumn<std::vector<std::uint8_t>>("decoded");
    QTest::addColumn<bool>("zoomedIn");
    for (bool zoomedIn : {false, true}) {
      const char* zoom = zoomedIn ? ", zoomed in" : ", whole clip";
      QTest::addRow("silence%s", zoom) << Silence() << Silence() << zoomedIn;
      QTest::addRow("a spike in both%s", zoom) << Spike(1234, 255) << Spike(1234, 250) << zoomedIn;
      QTest::addRow("a spike in the result only%s", zoom)
          << Silence() << Spike(1234, 10) << zoomedIn;
      QTest::addRow("a square wave%s", zoom) << Square() << Square() << zoomedIn;
    }
  }
  void columnsShowTheSamplesUnderThem() {
    QFETCH(std::vector<std::uint8_t>, input);
    QFETCH(std::vector<std::uint8_t>, decoded);
    QFETCH(bool, zoomedIn);
    View v(input, decoded);
    if (zoomedIn) {
      v.view.ShowRange(1200, 200);
    }
    QCOMPARE(v.view.first(), zoomedIn ? 1200u : 0u);
    QCOMPARE(v.view.visible(), zoomedIn ? 200u : kLength);
    ExpectColumnsMatchSamples(v.view, input, decoded);
  }

  // Where the spike at sample 1234 is drawn, by hand: column 123 of ten-sample columns, columns
  // 68 and 69 when sample 1200 is at column 0 and each sample takes two.
  void aSpikeIsDrawnAtItsColumnsOnly() {
    View v(Silence(), Spike(1234, 10));
    QCOMPARE(ColumnsOffLevel(v.view, Lane::Decoded, 128), QList<int>{123});
    QCOMPARE(ColumnsOffLevel(v.view, Lane::Difference, 0), QList<int>{123});
    QCOMPARE(ColumnsOffLevel(v.view, Lane::Input, 128), QList<int>{});
    v.view.ShowRange(1200, 200);
    QCOMPARE(ColumnsOffLevel(v.view, Lane::Decoded, 128), (QList<int>{68, 69}));
    QCOMPARE(ColumnsOffLevel(v.view, Lane::Difference, 0), (QList<int>{68, 69}));
  }

  void silenceIsOneRowAtTheMidLevel() {
    View v(Silence(), Silence());
    const QImage image = Render(v.view);
    for (int x : {0, 1, 199, kWidth - 1}) {
      QCOMPARE(DrawnRows(image, v.view, Lane::Input, x, WaveformView::kWaveColour),
               std::vector<int>{v.view.RowOf(Lane::Input, 128)});
    }
  }

  void zoomAndScrollKeepTheViewInsideTheClip() {
    View v(Square(), Square());
    v.view.ZoomIn(1000);  // the anchor keeps its column: 100 of 400
    QCOMPARE(v.view.visible(), kLength / 2);
    QCOMPARE(v.view.first(), 1000u - 100u * (kLength / 2) / kWidth);
    v.view.Step(1);
    QCOMPARE(v.view.first(), 500u + kLength / 20);
    v.view.ScrollToEnd();
    QCOMPARE(v.view.first(), kLength / 2);
    v.view.Step(3);
    QCOMPARE(v.view.first(), kLength / 2);
    v.view.ScrollToStart();
    QCOMPARE(v.view.first(), 0u);
    for (int i = 0; i < 20; ++i) {
      v.view.ZoomInAtCentre();
    }
    QCOMPARE(v.view.visible(), std::size_t(kWidth / 16));  // at most 16 columns a sample
    for (int i = 0; i < 20; ++i) {
      v.view.ZoomOutAtCentre();
    }
    QCOMPARE(v.view.first(), 0u);
    QCOMPARE(v.view.visible(), kLength);
  }

  void theWheelZoomsAroundThePointer() {
    View v(Square(), Square());
    const QPointF at(300, 50);  // sample 3000
    QWheelEvent wheel(at, v.view.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v.view, &wheel);
    QCOMPARE(v.view.visible(), kLength / 2);
    QCOMPARE(v.view.Scale().SampleAt(300), 3000u);
  }

  void aDragSelectsTheSamplesUnderIt() {
    View v(Square(), Square());
    QSignalSpy selections(&v.view, &WaveformView::selectionChanged);
    QTest::mousePress(&v.view, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(&v.view, QPoint(150, 60));
    QTest::mouseMove(&v.view, QPoint(200, 60));
    QTest::mouseRelease(&v.view, Qt::LeftButton, {}, QPoint(200, 60));
    QCOMPARE(v.view.selection(), std::optional<SampleSpan>(SampleSpan{1000, 2001}));
    QVERIFY(selections.size() >= 1);
    QTest::mouseClick(&v.view, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(v.view.selection(), std::optional<SampleSpan>());
    QCOMPARE(v.view.markedPosition(), 500u);
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::WaveformViewTest)
#include "WaveformViewTest.moc"
