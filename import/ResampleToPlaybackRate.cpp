#include "import/ResampleToPlaybackRate.h"

#include <soxr.h>

#include <cmath>
#include <cstddef>

namespace velbrin {

double PlaybackSampleCount(double frames, std::uint32_t rate) {
  return frames * kPlaybackRate / rate;
}

std::optional<std::vector<float>> ResampleToPlaybackRate(std::span<const float> samples,
                                                         std::uint32_t rate) {
  if (rate == kPlaybackRate || samples.empty()) {
    return std::vector<float>(samples.begin(), samples.end());
  }
  // Room for the rounding of the last sample.
  const auto capacity = static_cast<std::size_t>(std::ceil(
                            PlaybackSampleCount(static_cast<double>(samples.size()), rate))) +
                        1;
  std::vector<float> out(capacity);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  std::size_t produced = 0;
  soxr_error_t error = soxr_oneshot(rate, kPlaybackRate, 1, samples.data(), samples.size(), nullptr,
                                    out.data(), out.size(), &produced, &io, &quality, &runtime);
  if (error != nullptr) {
    return std::nullopt;
  }
  out.resize(produced);
  return out;
}

}  // namespace velbrin
