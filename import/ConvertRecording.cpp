#include "import/ConvertRecording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "import/ConversionMessages.h"
#include "import/DescribeSource.h"
#include "import/PlaybackResampler.h"
#include "import/SoundFile.h"
#include "job/DitherToEightBit.h"
#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"
#include "wav/ReadWavSamples.h"
#include "wav/WavRecords.h"

namespace velbrin {
namespace {

using platform::Compose;
using platform::MessageText;

WavReadResult Refusal(WavError error, platform::Message message) {
  WavReadResult result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

bool IsOnEightBitGrid(const SourceFormat& source) {
  return IsEightBitPcm(source) && source.channels == 1 && source.sampleRate == kPlaybackRate;
}

WavReadResult QuantisedResult(std::span<const float> playback, const SourceFormat& source,
                              std::span<std::uint8_t> samples) {
  WavReadResult result;
  result.sampleCount = static_cast<std::uint32_t>(playback.size());
  std::uint32_t clipped = 0;
  if (IsOnEightBitGrid(source)) {
    CopyEightBit(playback, samples);
  } else {
    clipped = DitherToEightBit(playback, samples);
    result.levels = EightBitLevels(playback);
  }
  result.conversion = SourceConversion{
      .source = DescribeSource(source),
      .bitsPerSample = SourceBits(source),
      .channels = source.channels,
      .sampleRate = source.sampleRate,
      .clippedSamples = clipped,
  };
  if (clipped > 0) {
    result.warnings.push_back(ClippedWarning(clipped));
  }
  return result;
}

// Decodes and resamples the whole recording; nothing when either fails part way.
std::optional<std::vector<float>> DecodeAtPlaybackRate(SoundFile& file,
                                                       PlaybackResampler& resampler,
                                                       std::size_t expected) {
  std::array<float, 4096> block{};
  std::vector<float> playback;
  playback.reserve(expected + resampler.OutputRoom(block.size()));
  while (std::size_t decoded = file.ReadMono(block)) {
    if (!resampler.Process(std::span(block).first(decoded), playback)) {
      return std::nullopt;
    }
  }
  if (file.Failed() || !resampler.Finish(playback)) {
    return std::nullopt;
  }
  return playback;
}

}  // namespace

std::optional<WavReadResult> ConvertRecording(std::span<const std::uint8_t> bytes,
                                              std::span<std::uint8_t> samples) {
  std::optional<SoundFile> file = SoundFile::Open(bytes);
  if (!file) {
    return std::nullopt;
  }
  const SourceFormat source = file->format();
  // A stream that declares no length was cut before its end; libsndfile would decode it up to the
  // cut without complaint.
  if (!source.frames) {
    return Refusal(WavError::UnsupportedFormat, MessageText("录音文件不完整: 文件没有声明长度"));
  }
  const double declared =
      PlaybackSampleCount(static_cast<double>(*source.frames), source.sampleRate);
  const auto longest = static_cast<double>(samples.size());
  if (declared > longest + 1) {
    return ConvertedTooLong(static_cast<std::uint64_t>(std::llround(declared)), samples.size());
  }
  std::optional<PlaybackResampler> resampler = PlaybackResampler::Create(source.sampleRate);
  if (!resampler) {
    return Refusal(WavError::UnsupportedFormat,
                   Compose("无法从 {0} Hz 重采样", {source.sampleRate}));
  }
  const auto expected = static_cast<std::size_t>(std::clamp(declared, 0.0, longest));
  std::optional<std::vector<float>> playback = DecodeAtPlaybackRate(*file, *resampler, expected);
  if (!playback) {
    return Refusal(WavError::UnsupportedFormat,
                   Compose("录音文件解码失败: {0}", {platform::VerbatimText{file->ErrorText()}}));
  }
  if (playback->size() > samples.size()) {
    return ConvertedTooLong(playback->size(), samples.size());
  }
  return QuantisedResult(*playback, source, samples);
}

}  // namespace velbrin
