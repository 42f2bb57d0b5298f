#include "ui/WaveformView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

#include "codec/SampleBuffer.h"
#include "ui/PreviewTexts.h"

namespace velbrin::ui {
namespace {

// The closest view: this many columns per sample at most.
constexpr std::size_t kMostColumnsPerSample = 16;
constexpr int kLaneGap = 3;
constexpr int kDifferenceShare = 1;  // of kLaneShares: the difference lane is half a signal lane
constexpr int kLaneShares = 5;
constexpr int kMinTickSpacing = 70;  // pixels between labelled ticks, at least

const QColor kLaneBackground(252, 252, 250);
const QColor kMidLine(215, 215, 215);
const QColor kSelectionBackground(255, 236, 170);
const QColor kPlayCursor(0, 150, 60);
const QColor kAxisText(60, 60, 60);

// Tick steps in seconds, finest first: each view takes the finest that leaves room for labels.
constexpr std::array kTickSteps{0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05,
                                0.1,    0.2,   0.5,   1.0,   2.0,  5.0};

template <typename Value>
std::span<const Value> Whole(const std::vector<Value>& values) {
  return std::span(values);
}

}  // namespace

WaveformView::WaveformView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(300, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WaveformView::SetSignals(std::vector<std::uint8_t> input, std::vector<std::uint8_t> decoded) {
  const bool sameLength = input.size() == input_.size();
  input_ = std::move(input);
  decoded_ = std::move(decoded);
  decoded_.resize(input_.size(), 128);
  difference_.resize(input_.size());
  differenceRange_ = 1;
  for (std::size_t i = 0; i < input_.size(); ++i) {
    difference_[i] = static_cast<std::int16_t>(int{decoded_[i]} - int{input_[i]});
    differenceRange_ = std::max(differenceRange_, std::abs(int{difference_[i]}));
  }
  if (!sameLength) {
    selection_.reset();
    playPosition_.reset();
    marked_ = 0;
    first_ = 0;
    visible_ = input_.size();
  }
  Changed();
  emit selectionChanged(selection_);
}

WaveformScale WaveformView::Scale() const {
  return WaveformScale(first_, visible_, width());
}

int WaveformView::AxisHeight() const {
  return fontMetrics().height() + 8;
}

QRect WaveformView::LaneRect(Lane lane) const {
  const int lanesHeight = std::max(height() - AxisHeight() - 2 * kLaneGap, kLaneShares);
  const int signalHeight = lanesHeight * (kLaneShares - kDifferenceShare) / 2 / kLaneShares;
  const int differenceHeight = lanesHeight - 2 * signalHeight;
  switch (lane) {
    case Lane::Input:
      return QRect(0, 0, width(), signalHeight);
    case Lane::Decoded:
      return QRect(0, signalHeight + kLaneGap, width(), signalHeight);
    case Lane::Difference:
      return QRect(0, 2 * (signalHeight + kLaneGap), width(), differenceHeight);
  }
  return {};
}

// A sample's value, 0..255 (the difference: -range..range), from the bottom row to the top one.
int WaveformView::RowOf(Lane lane, int value) const {
  const QRect rect = LaneRect(lane);
  const int rows = rect.height() - 1;
  if (lane == Lane::Difference) {
    return rect.top() + (differenceRange_ - value) * rows / (2 * differenceRange_);
  }
  return rect.top() + (255 - value) * rows / 255;
}

void WaveformView::ShowRange(std::size_t first, std::size_t visible) {
  const std::size_t total = input_.size();
  visible = std::clamp(visible, std::min(ClosestVisible(), total), total);
  first = std::min(first, total - visible);
  if (first == first_ && visible == visible_) {
    return;
  }
  first_ = first;
  visible_ = visible;
  Changed();
}

void WaveformView::ZoomIn(std::size_t anchor) {
  ZoomAround(anchor, visible_ / 2);
}

void WaveformView::ZoomOut(std::size_t anchor) {
  ZoomAround(anchor, visible_ * 2);
}

void WaveformView::ZoomAround(std::size_t anchor, std::size_t visible) {
  const std::size_t total = input_.size();
  visible = std::clamp(visible, std::min(ClosestVisible(), total), total);
  const auto column =
      static_cast<std::size_t>(std::clamp(Scale().ColumnOf(anchor), 0, width() - 1));
  const std::size_t before = column * visible / static_cast<std::size_t>(width());
  ShowRange(anchor > before ? anchor - before : 0, visible);
}

std::size_t WaveformView::ClosestVisible() const {
  const auto columns = static_cast<std::size_t>(std::max(width(), 1));
  return std::max<std::size_t>(1, (columns + kMostColumnsPerSample - 1) / kMostColumnsPerSample);
}

void WaveformView::Step(int steps) {
  const auto stride = static_cast<std::int64_t>(std::max<std::size_t>(visible_ / 10, 1));
  const std::int64_t first = static_cast<std::int64_t>(first_) + steps * stride;
  ScrollTo(static_cast<std::size_t>(std::max<std::int64_t>(first, 0)));
}

void WaveformView::SetPlayPosition(std::optional<std::size_t> sample) {
  if (sample == playPosition_) {
    return;
  }
  playPosition_ = sample;
  update();
}

void WaveformView::Changed() {
  lanes_.reset();
  update();
  emit rangeChanged(first_, visible_, input_.size());
}

// The lanes with their samples, drawn once for each view and selection; a repaint copies them and
// adds the play cursor and the axis.
const QImage& WaveformView::CurrentLanes() {
  if (!lanes_) {
    const WaveformScale scale = Scale();
    QImage image(size(), QImage::Format_RGB32);
    {
      QPainter painter(&image);
      DrawBackground(painter);
    }
    DrawLane(image, Lane::Input, ColumnExtents(Whole(input_), scale), kWaveColour);
    DrawLane(image, Lane::Decoded, ColumnExtents(Whole(decoded_), scale), kWaveColour);
    DrawLane(image, Lane::Difference, ColumnExtents(Whole(difference_), scale), kDifferenceColour);
    lanes_ = std::move(image);
  }
  return *lanes_;
}

void WaveformView::resizeEvent(QResizeEvent* /*event*/) {
  ShowRange(first_, visible_);
  lanes_.reset();
}

void WaveformView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, CurrentLanes());
  DrawPlayCursor(painter);
  DrawTimeAxis(painter);
}

void WaveformView::DrawBackground(QPainter& painter) const {
  // Every pixel is filled once: the lanes, and below each the gap or the axis.
  for (Lane lane : {Lane::Input, Lane::Decoded, Lane::Difference}) {
    const QRect laneRect = LaneRect(lane);
    painter.fillRect(laneRect, kLaneBackground);
    const int below = lane == Lane::Difference ? height() : LaneRect(Lane(int(lane) + 1)).top();
    painter.fillRect(QRect(0, laneRect.bottom() + 1, width(), below - laneRect.bottom() - 1),
                     palette().window());
  }
  DrawSelection(painter);
  for (Lane lane : {Lane::Input, Lane::Decoded}) {
    painter.fillRect(QRect(0, RowOf(lane, 128), width(), 1), kMidLine);
  }
  painter.fillRect(QRect(0, RowOf(Lane::Difference, 0), width(), 1), kMidLine);
  DrawLaneNames(painter);  // under the samples, which stay whole
}

void WaveformView::DrawLaneNames(QPainter& painter) const {
  painter.setPen(kAxisText);
  const QPoint inset(4, fontMetrics().ascent() + 2);
  painter.drawText(LaneRect(Lane::Input).topLeft() + inset, Text(PreviewText::LaneInput));
  painter.drawText(LaneRect(Lane::Decoded).topLeft() + inset, Text(PreviewText::LaneDecoded));
  painter.drawText(LaneRect(Lane::Difference).topLeft() + inset,
                   Text(PreviewText::LaneDifference).arg(differenceRange_));
}

// One column of pixels per extent, from the row of its highest value to its lowest, written
// straight into the image: a painter call for each column would cost more than the extents.
void WaveformView::DrawLane(QImage& image, Lane lane, const std::vector<ColumnExtent>& extents,
                            QRgb colour) const {
  const QRgb pixel = colour | 0xFF000000u;
  const int columns = std::min(static_cast<int>(extents.size()), image.width());
  uchar* const bits = image.bits();  // detaches once, where scanLine would for every pixel
  const qsizetype stride = image.bytesPerLine();
  for (int x = 0; x < columns; ++x) {
    const int top = std::max(RowOf(lane, extents[x].high), 0);
    const int bottom = std::min(RowOf(lane, extents[x].low), image.height() - 1);
    for (int y = top; y <= bottom; ++y) {
      reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
    }
  }
}

void WaveformView::DrawSelection(QPainter& painter) const {
  if (!selection_) {
    return;
  }
  const WaveformScale scale = Scale();
  const int left = std::max(scale.ColumnOf(selection_->begin), 0);
  const int right = std::min(scale.ColumnOf(selection_->end - 1), width() - 1);
  if (right < 0 || left >= width()) {
    return;
  }
  for (Lane lane : {Lane::Input, Lane::Decoded, Lane::Difference}) {
    const QRect laneRect = LaneRect(lane);
    painter.fillRect(QRect(left, laneRect.top(), right - left + 1, laneRect.height()),
                     kSelectionBackground);
  }
}

void WaveformView::DrawPlayCursor(QPainter& painter) const {
  if (!playPosition_) {
    return;
  }
  const int x = Scale().ColumnOf(*playPosition_);
  if (x >= 0 && x < width()) {
    painter.fillRect(QRect(x, 0, 1, LaneRect(Lane::Difference).bottom() + 1), kPlayCursor);
  }
}

void WaveformView::DrawTimeAxis(QPainter& painter) const {
  if (visible_ == 0) {
    return;
  }
  const int top = LaneRect(Lane::Difference).bottom() + kLaneGap;
  const double pixelsPerSecond = double(width()) * kPlaybackRate / double(visible_);
  double step = kTickSteps.back();
  for (double candidate : kTickSteps) {
    if (candidate * pixelsPerSecond >= kMinTickSpacing) {
      step = candidate;
      break;
    }
  }
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  const double start = double(first_) / kPlaybackRate;
  const double end = double(first_ + visible_) / kPlaybackRate;
  painter.setPen(kAxisText);
  for (double tick = std::ceil(start / step) * step; tick <= end; tick += step) {
    const int x = static_cast<int>(std::lround((tick - start) * pixelsPerSecond));
    painter.fillRect(QRect(x, top, 1, 4), kAxisText);
    const QString label = Text(PreviewText::Seconds).arg(tick, 0, 'f', decimals);
    if (x + 2 + fontMetrics().horizontalAdvance(label) <= width()) {  // whole labels only
      painter.drawText(QPoint(x + 2, top + fontMetrics().ascent() + 4), label);
    }
  }
}

std::size_t WaveformView::SampleUnder(int x) const {
  const int column = std::clamp(x, 0, std::max(width() - 1, 0));
  return std::min(Scale().SampleAt(column), input_.empty() ? 0 : input_.size() - 1);
}

void WaveformView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0 || input_.empty()) {
    event->ignore();
    return;
  }
  const std::size_t anchor = SampleUnder(static_cast<int>(event->position().x()));
  if (delta > 0) {
    ZoomIn(anchor);
  } else {
    ZoomOut(anchor);
  }
  event->accept();
}

void WaveformView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || input_.empty()) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragAnchor_ = SampleUnder(static_cast<int>(event->position().x()));
  marked_ = *dragAnchor_;
  if (selection_) {
    selection_.reset();
    lanes_.reset();
    emit selectionChanged(selection_);
  }
  update();
}

void WaveformView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragAnchor_) {
    return;
  }
  const std::size_t here = SampleUnder(static_cast<int>(event->position().x()));
  const std::size_t begin = std::min(here, *dragAnchor_);
  const std::size_t end = std::max(here, *dragAnchor_) + 1;
  const SampleSpan span{begin, end};
  if (end - begin < 2 || selection_ == span) {
    return;
  }
  selection_ = span;
  marked_ = begin;
  lanes_.reset();
  update();
  emit selectionChanged(selection_);
}

void WaveformView::mouseReleaseEvent(QMouseEvent* /*event*/) {
  dragAnchor_.reset();
}

}  // namespace velbrin::ui
