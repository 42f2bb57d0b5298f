#include "import/NeedsConversion.h"

#include "wav/WavRecords.h"

namespace velbrin {

bool NeedsConversion(const WavReadResult& read) {
  switch (read.error) {
    case WavError::NotWave:
    case WavError::UnsupportedFormat:
      return true;
    // The reader gets this far only with unsigned 8-bit mono PCM; at another rate the converted
    // count may well fit.
    case WavError::None:
    case WavError::TooManySamples:
      return read.format.sampleRate != kPlaybackRate;
    case WavError::CannotOpen:
    case WavError::FileTooLarge:
    case WavError::Truncated:
    case WavError::BadFormatChunk:
    case WavError::NoDataChunk:
      return false;
  }
  return false;
}

}  // namespace velbrin
