#include "import/PlaybackResampler.h"

#include <soxr.h>

#include <cmath>
#include <cstddef>

#include "wav/WavRecords.h"

namespace velbrin {
namespace {

soxr_t Handle(void* resampler) {
  return static_cast<soxr_t>(resampler);
}

// Output room for one call: what `length` inputs yield, and what the filter may still hold.
constexpr std::size_t kFlushRoom = 1024;

}  // namespace

double PlaybackSampleCount(double frames, std::uint32_t rate) {
  return frames * kPlaybackRate / rate;
}

void PlaybackResampler::Deleter::operator()(void* resampler) const {
  soxr_delete(Handle(resampler));
}

std::optional<PlaybackResampler> PlaybackResampler::Create(std::uint32_t rate) {
  if (rate == kPlaybackRate) {
    return PlaybackResampler(nullptr, rate);
  }
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  soxr_t resampler = soxr_create(rate, kPlaybackRate, 1, &error, &io, &quality, &runtime);
  if (error != nullptr) {
    soxr_delete(resampler);
    return std::nullopt;
  }
  return PlaybackResampler(resampler, rate);
}

bool PlaybackResampler::Process(std::span<const float> in, std::vector<float>& out) {
  if (!resampler_) {
    out.insert(out.end(), in.begin(), in.end());
    return true;
  }
  return Drain(in.data(), in.size(), out);
}

bool PlaybackResampler::Finish(std::vector<float>& out) {
  return !resampler_ || Drain(nullptr, 0, out);
}

std::size_t PlaybackResampler::OutputRoom(std::size_t length) const {
  if (!resampler_) {
    return length;
  }
  return static_cast<std::size_t>(
             std::ceil(PlaybackSampleCount(static_cast<double>(length), rate_))) +
         kFlushRoom;
}

// Feeds `length` samples (none and a null `in` to flush) and collects the output until the
// resampler has taken all of them and has nothing more to give.
bool PlaybackResampler::Drain(const float* in, std::size_t length, std::vector<float>& out) {
  const std::size_t room = OutputRoom(length);
  for (;;) {
    const std::size_t start = out.size();
    out.resize(start + room);
    std::size_t taken = 0;
    std::size_t produced = 0;
    soxr_error_t error = soxr_process(Handle(resampler_.get()), in, length, &taken,
                                      out.data() + start, room, &produced);
    out.resize(start + produced);
    if (error != nullptr) {
      return false;
    }
    if (in != nullptr) {
      in += taken;
    }
    length -= taken;
    if (length == 0 && produced < room) {
      return true;
    }
  }
}

}  // namespace velbrin
