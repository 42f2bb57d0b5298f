#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velbrin::ui {

// The samples under one pixel column: [begin, end).
struct SampleSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const SampleSpan&, const SampleSpan&) = default;
};

// How `visible` samples from `first` on spread over `columns` pixel columns. Column x holds the
// samples from first + x·visible/columns up to the next column's first, rounded down, and at least
// one: zoomed in closer than a sample per column, neighbouring columns show the same sample.
class WaveformScale {
 public:
  WaveformScale(std::size_t first, std::size_t visible, int columns)
      : first_(first), visible_(visible), columns_(std::max(columns, 1)) {}

  std::size_t first() const { return first_; }
  std::size_t visible() const { return visible_; }
  int columns() const { return columns_; }

  std::size_t SampleAt(int column) const {
    return first_ + static_cast<std::size_t>(column) * visible_ / columns_;
  }
  SampleSpan Column(int column) const {
    const std::size_t begin = SampleAt(column);
    return {begin, std::max(begin + 1, SampleAt(column + 1))};
  }
  // The last column whose span holds `sample`; -1 before the first, `columns` or more past the
  // last.
  int ColumnOf(std::size_t sample) const {
    if (sample < first_ || visible_ == 0) {
      return -1;
    }
    const std::size_t offset = sample - first_;
    return static_cast<int>(((offset + 1) * columns_ - 1) / visible_);
  }

 private:
  std::size_t first_;
  std::size_t visible_;
  int columns_;
};

// The lowest and highest value under a column.
struct ColumnExtent {
  int low = 0;
  int high = 0;
  friend bool operator==(const ColumnExtent&, const ColumnExtent&) = default;
};

// The extent of each column of `scale` over `values`; columns past the end of `values` get none.
template <typename Value>
std::vector<ColumnExtent> ColumnExtents(std::span<const Value> values, const WaveformScale& scale) {
  std::vector<ColumnExtent> extents;
  extents.reserve(static_cast<std::size_t>(scale.columns()));
  for (int x = 0; x < scale.columns(); ++x) {
    const SampleSpan span = scale.Column(x);
    if (span.begin >= values.size()) {
      break;
    }
    const auto samples = values.subspan(span.begin, std::min(span.end, values.size()) - span.begin);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    extents.push_back({static_cast<int>(*low), static_cast<int>(*high)});
  }
  return extents;
}

}  // namespace velbrin::ui
