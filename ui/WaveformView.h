#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/WaveformScale.h"

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QResizeEvent;
class QWheelEvent;

namespace velbrin::ui {

// The preview's waveforms: the recording, what the player reproduces, and a thinner lane of their
// difference, over a time axis in seconds. Each pixel column shows the lowest and highest sample
// under it, drawn once for each view of the clip, so a repaint costs the same for any length.
// Shows a part of the clip (zoomed in) from a first sample on; a drag selects a range.
class WaveformView : public QWidget {
  Q_OBJECT

 public:
  enum class Lane { Input, Decoded, Difference };

  // The colours of the drawn samples; nothing else in the view takes them.
  static constexpr QRgb kWaveColour = qRgb(0, 90, 170);
  static constexpr QRgb kDifferenceColour = qRgb(190, 60, 30);

  explicit WaveformView(QWidget* parent = nullptr);

  // Shows a new clip, keeping the view where it was when the length did not change.
  void SetSignals(std::vector<std::uint8_t> input, std::vector<std::uint8_t> decoded);

  std::size_t total() const { return input_.size(); }
  std::span<const std::uint8_t> InputLane() const { return input_; }
  std::span<const std::uint8_t> DecodedLane() const { return decoded_; }
  std::size_t first() const { return first_; }
  std::size_t visible() const { return visible_; }
  WaveformScale Scale() const;
  std::optional<SampleSpan> selection() const { return selection_; }

  // Where a lane is drawn, and the row a value takes in it.
  QRect LaneRect(Lane lane) const;
  int RowOf(Lane lane, int value) const;
  // The largest difference of the clip, which spans the difference lane.
  int DifferenceRange() const { return differenceRange_; }

  void ShowRange(std::size_t first, std::size_t visible);
  // Zooming halves or doubles the visible samples around `anchor`, which stays in its column.
  void ZoomIn(std::size_t anchor);
  void ZoomOut(std::size_t anchor);
  void ZoomInAtCentre() { ZoomIn(first_ + visible_ / 2); }
  void ZoomOutAtCentre() { ZoomOut(first_ + visible_ / 2); }
  // By a tenth of the view, left for negative steps.
  void Step(int steps);
  void ScrollTo(std::size_t first) { ShowRange(first, visible_); }
  void ScrollToStart() { ScrollTo(0); }
  void ScrollToEnd() { ScrollTo(total()); }

  // The play cursor, or none.
  void SetPlayPosition(std::optional<std::size_t> sample);
  // Where a click put the start of playback.
  std::size_t markedPosition() const { return marked_; }

 signals:
  void rangeChanged(std::size_t first, std::size_t visible, std::size_t total);
  void selectionChanged(std::optional<SampleSpan> selection);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QImage& CurrentLanes();
  void DrawBackground(QPainter& painter) const;
  void ZoomAround(std::size_t anchor, std::size_t visible);
  std::size_t ClosestVisible() const;
  void DrawLane(QImage& image, Lane lane, const std::vector<ColumnExtent>& extents,
                QRgb colour) const;
  void DrawLaneNames(QPainter& painter) const;
  void DrawSelection(QPainter& painter) const;
  void DrawTimeAxis(QPainter& painter) const;
  void DrawPlayCursor(QPainter& painter) const;
  std::size_t SampleUnder(int x) const;
  int AxisHeight() const;
  void Changed();

  std::vector<std::uint8_t> input_;
  std::vector<std::uint8_t> decoded_;
  std::vector<std::int16_t> difference_;
  int differenceRange_ = 1;
  std::size_t first_ = 0;
  std::size_t visible_ = 0;
  std::optional<SampleSpan> selection_;
  std::optional<std::size_t> dragAnchor_;
  std::optional<std::size_t> playPosition_;
  std::size_t marked_ = 0;
  std::optional<QImage> lanes_;  // for the current view and selection; dropped when they change
};

}  // namespace velbrin::ui
