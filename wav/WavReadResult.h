#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "codec/SampleLoop.h"
#include "platform/Message.h"

namespace velbrin {

// The fields of a format chunk, as the file declares them.
struct WavFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

enum class WavError {
  None,
  CannotOpen,      // "打开文件失败!"
  NotWave,         // no RIFF/WAVE header
  Truncated,       // the file ends inside a header
  BadFormatChunk,  // missing, or shorter than 16 bytes
  NoDataChunk,
  UnsupportedFormat,  // anything but unsigned 8-bit mono PCM
  TooManySamples,     // more than kSampleBufferSize
  FileTooLarge,       // more than kLargestRecordingFile bytes
};

// What the importer did to a recording that was not unsigned 8-bit mono PCM at 8000/s.
struct SourceConversion {
  std::string source;               // ASCII: "16-bit, 2 channels, 44100 Hz", "FLAC 24-bit, ..."
  std::uint32_t bitsPerSample = 0;  // 0 for a compressed encoding
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t clippedSamples = 0;  // samples the conversion had to clip to 8 bits
  friend bool operator==(const SourceConversion&, const SourceConversion&) = default;
};

// The outcome of reading a recording into a SampleBuffer. A new field needs its lines in
// ReadResultBytes.cpp, which carries the whole value out of the importer's module.
struct WavReadResult {
  WavError error = WavError::None;
  platform::Message message;  // what is wrong, when error != None
  std::error_code reason;     // why the system could not read the file
  std::uint32_t sampleCount = 0;
  WavFormat format;
  std::vector<platform::Message> warnings;       // the run goes on (another rate, missing samples)
  std::optional<SourceConversion> conversion;    // set when the importer converted the input
  std::optional<SampleLoop> loop;                // the file's sampler chunk's first loop
  std::optional<platform::Message> loopProblem;  // why its sampler chunk gave no loop
  // A converted recording's samples before their rounding to 8 bits, on the same scale
  // (128 + 127.5·x for a sample x of full scale ±1), one per sample; empty when the samples are
  // the recording's own (an 8-bit recording taken byte for byte).
  std::vector<float> levels;

  bool ok() const { return error == WavError::None; }
};

}  // namespace velbrin
