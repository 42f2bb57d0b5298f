#include "wav/WriteListeningCopy.h"

#include <string>

#include "wav/WavRecords.h"

namespace velbrin {
namespace {

// The original's own line, in no language of the catalogues.
constexpr std::string_view kCannotWriteLine = "wrong";

// The RIFF chunk holds the form type, the format chunk, the data chunk's header and the samples.
constexpr std::uint32_t kRiffOverhead =
    RiffHeader::kFormTypeSize + FormatChunk::kSize + ChunkHeader::kSize;

constexpr WavFormat kListeningFormat{
    .formatTag = kPcmFormatTag,
    .channels = kMonoChannels,
    .sampleRate = kPlaybackRate,
    .byteRate = kPlaybackRate * kMonoChannels * (kSampleBits / 8),
    .blockAlign = kMonoChannels * (kSampleBits / 8),
    .bitsPerSample = kSampleBits,
};

}  // namespace

std::string FormatListeningCopy(std::span<const std::uint8_t> data) {
  // A run holds at most kSampleBufferSize samples, far below what a RIFF size can count.
  const auto length = static_cast<std::uint32_t>(data.size());
  std::string file;
  file.reserve(RiffHeader::kSize + FormatChunk::kSize + ChunkHeader::kSize + data.size());
  AppendRecord(file, RiffHeader{kRiffId, kRiffOverhead + length, kWaveFormType});
  AppendRecord(file, FormatChunk{kFormatId, FormatChunk::kBodySize, kListeningFormat});
  AppendRecord(file, ChunkHeader{kDataId, length});
  // No pad byte after an odd count: players accept it, and the file stays 44 + n bytes.
  file.append(reinterpret_cast<const char*>(data.data()), data.size());
  return file;
}

platform::Message ListeningCopyFailureLine() {
  return platform::Message::Verbatim(platform::VerbatimText{std::string(kCannotWriteLine)});
}

}  // namespace velbrin
