#include "import/NeedsConversion.h"

#include <cstdint>

#include "import/PlaybackRate.h"

namespace velbrin {
namespace {

constexpr std::uint16_t kPcmFormatTag = 1;

bool IsPlaybackFormat(const WavFormat& format) {
  return format.formatTag == kPcmFormatTag && format.channels == 1 && format.bitsPerSample == 8 &&
         format.sampleRate == static_cast<std::uint32_t>(kPlaybackRate);
}

}  // namespace

bool NeedsConversion(const WavReadResult& read) {
  switch (read.error) {
    case WavError::NotWave:
    case WavError::UnsupportedFormat:
      return true;
    case WavError::None:
    case WavError::TooManySamples:  // at another rate the converted count may well fit
      return !IsPlaybackFormat(read.format);
    case WavError::CannotOpen:
    case WavError::Truncated:
    case WavError::BadFormatChunk:
    case WavError::NoDataChunk:
      return false;
  }
  return false;
}

}  // namespace velbrin
