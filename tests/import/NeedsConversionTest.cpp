#include "import/NeedsConversion.h"

#include <gtest/gtest.h>

#include <string_view>

namespace velbrin {
namespace {

constexpr WavFormat kPlain{1, 1, 8000, 8000, 1, 8};

WavFormat With(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return {tag, channels, rate, 0, 0, bits};
}

struct DecisionCase {
  std::string_view what;
  WavError error;
  WavFormat format;
  bool converts;
};

const DecisionCase kCases[] = {
    {"plain 8-bit mono 8000/s stays the reader's", WavError::None, kPlain, false},
    {"8-bit mono at 11025/s is resampled", WavError::None, With(1, 1, 11025, 8), true},
    {"extensible 8-bit mono 8000/s is the reader's too", WavError::None, With(0xFFFE, 1, 8000, 8),
     false},
    {"a format the reader refuses", WavError::UnsupportedFormat, With(3, 2, 44100, 32), true},
    {"not a WAV file (FLAC, Ogg, AIFF...)", WavError::NotWave, {}, true},
    {"too long at 8000/s stays refused", WavError::TooManySamples, kPlain, false},
    {"too long at 16000/s may fit once resampled", WavError::TooManySamples, With(1, 1, 16000, 8),
     true},
    {"a missing file", WavError::CannotOpen, {}, false},
    {"a RIFF file cut inside its header", WavError::Truncated, {}, false},
    {"a format chunk too short", WavError::BadFormatChunk, {}, false},
    {"no data chunk", WavError::NoDataChunk, kPlain, false},
};

TEST(NeedsConversionTest, DecidesFromTheReadersResult) {
  for (const DecisionCase& row : kCases) {
    WavReadResult read;
    read.error = row.error;
    read.format = row.format;
    EXPECT_EQ(NeedsConversion(read), row.converts) << row.what;
  }
}

}  // namespace
}  // namespace velbrin
