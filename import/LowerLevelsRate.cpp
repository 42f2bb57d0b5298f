#include "import/LowerLevelsRate.h"

#include <soxr.h>

#include <cmath>

#include "codec/SampleBuffer.h"

namespace velbrin {
namespace {

constexpr float kMidLevel = 128;

}  // namespace

std::vector<float> LowerLevelsRate(std::span<const float> levels, std::uint32_t samplesPerSecond) {
  std::vector<float> centred(levels.begin(), levels.end());
  for (float& level : centred) {
    level -= kMidLevel;
  }
  const double ratio = static_cast<double>(samplesPerSecond) / kPlaybackRate;
  std::vector<float> lowered(
      static_cast<std::size_t>(std::ceil(static_cast<double>(levels.size()) * ratio)) + 1);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  std::size_t produced = 0;
  const soxr_error_t error =
      soxr_oneshot(kPlaybackRate, samplesPerSecond, 1, centred.data(), centred.size(), nullptr,
                   lowered.data(), lowered.size(), &produced, &io, &quality, &runtime);
  if (error != nullptr) {
    return {};
  }
  lowered.resize(produced);
  for (float& level : lowered) {
    level += kMidLevel;
  }
  return lowered;
}

}  // namespace velbrin
