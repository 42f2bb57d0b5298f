#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velbrin {

// The most samples one run takes.
inline constexpr std::size_t kSampleBufferSize = 65536;

// One of a run's three buffers: input samples, packed codes, decoded samples.
using SampleBuffer = std::array<std::uint8_t, kSampleBufferSize>;

inline constexpr std::size_t kCodeArraySize = 131071;

// The code of input sample i at entry i, one code per byte, sign bit included.
using CodeArray = std::array<std::uint8_t, kCodeArraySize>;

enum class RatioMode : std::int32_t {
  FourBit = 0,  // "8:4": two 4-bit codes per packed byte
  TwoBit = 1,   // "8:2": four 2-bit codes per packed byte
};

// What the job, the codecs and the header writer share about the run in progress. It outlives
// the run: each run overwrites every field before its first output.
struct ConversionRun {
  std::int32_t ratioMode = 0;       // a RatioMode; written by the job, read by the header writer
  std::uint32_t sampleCount = 0;    // at most kSampleBufferSize
  std::uint8_t valpredInitial = 0;  // the decoders' start predictor, written by the codec
  std::uint8_t debugOption = 0;     // the "bebug" box; any value but 0 counts as set
};

// The process-wide record and code array, zero when the program starts and never cleared.
ConversionRun& SharedRun();
CodeArray& SharedCodes();

}  // namespace velbrin
