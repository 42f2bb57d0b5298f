#include "import/ImportSamples.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "import/ConvertRecording.h"
#include "import/NeedsConversion.h"
#include "import/ReadFileBytes.h"
#include "platform/TextEncoding.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

// Far more than any recording that comes to at most a run's samples at 8000/s: 8.192 s at
// 384000/s in eight channels of 64-bit floats take 201 MB. Reading stops here, so that a huge
// file is refused at once instead of filling the memory.
constexpr std::size_t kLargestFile = std::size_t{256} * 1024 * 1024;

WavReadResult TooLarge() {
  WavReadResult result;
  result.error = WavError::TooManySamples;
  result.message =
      platform::Gbk("录音文件过大: 超过 ") + std::to_string(kLargestFile) + platform::Gbk(" 字节");
  return result;
}

}  // namespace

WavReadResult ImportSamples(SampleBuffer& samples, const std::filesystem::path& path) {
  std::optional<FileBytes> file = ReadFileBytes(path, kLargestFile);
  if (!file) {
    // A file that cannot be opened or read: the WAV reader alone, in its own words.
    return ReadWavSamples(samples, path);
  }
  if (file->size() > kLargestFile) {
    return TooLarge();
  }
  WavReadResult read = ParseWavSamples(*file, samples);
  if (!NeedsConversion(read)) {
    return read;
  }
  std::optional<WavReadResult> converted = ConvertRecording(*file, samples);
  if (!converted) {
    return read;  // libsndfile cannot read it either: the reader's message says what is wrong
  }
  converted->format = read.format;
  return *std::move(converted);
}

}  // namespace velbrin
