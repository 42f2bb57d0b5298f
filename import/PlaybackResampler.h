#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velbrin {

// How many samples `frames` at `rate` come to at 8000/s, unrounded; the resampler delivers this
// rounded, give or take one.
double PlaybackSampleCount(double frames, std::uint32_t rate);

// Resamples a mono stream, block by block, to 8000/s with libsoxr's high-quality linear-phase
// filter: the band up to about 3.65 kHz stays flat, everything above 4 kHz is removed rather than
// folded back. A stream at 8000/s already passes unchanged.
class PlaybackResampler {
 public:
  // Nothing when libsoxr cannot resample from `rate`.
  static std::optional<PlaybackResampler> Create(std::uint32_t rate);

  // Appends to `out` what the samples of `in` yield so far; false when libsoxr fails.
  bool Process(std::span<const float> in, std::vector<float>& out);
  // Appends what the filter still holds once the input has ended.
  bool Finish(std::vector<float>& out);

  // The room a call with `length` samples makes at the end of `out` before it shrinks to what
  // was produced. Reserving it beyond the expected count keeps the output from moving.
  std::size_t OutputRoom(std::size_t length) const;

 private:
  struct Deleter {
    void operator()(void* resampler) const;
  };

  PlaybackResampler(void* resampler, std::uint32_t rate) : resampler_(resampler), rate_(rate) {}

  bool Drain(const float* in, std::size_t length, std::vector<float>& out);

  std::unique_ptr<void, Deleter> resampler_;  // none at 8000/s
  std::uint32_t rate_;
};

}  // namespace velbrin
