#include "wav/ReadWavSamples.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComposeMessage.h"
#include "platform/FixedDecimal.h"
#include "wav/ReadSampleLoop.h"
#include "wav/WavRecords.h"

namespace velbrin {
namespace {

using platform::Compose;
using platform::MessageId;
using platform::MessageText;

// A data size of all ones: the writer did not know the length (a stream); the data runs to the
// end of the file.
constexpr std::uint32_t kUnknownLength = 0xFFFFFFFF;

// WAVE_FORMAT_EXTENSIBLE keeps the real format in a GUID at the end of a 40-byte body; PCM's is
// 00000001-0000-0010-8000-00AA00389B71.
constexpr std::size_t kExtensibleBodySize = 40;
constexpr std::size_t kSubFormatOffset = 24;
constexpr std::array<std::uint8_t, 16> kPcmSubFormat{
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The first part of every message; the details that follow it say what was found.
struct ErrorText {
  WavError error;
  std::string_view utf8;
};

constexpr std::array kErrorTexts{
    ErrorText{WavError::CannotOpen, MessageId("打开文件失败!")},
    ErrorText{WavError::NotWave, MessageId("不是有效的WAV文件")},
    ErrorText{WavError::Truncated, MessageId("不是有效的WAV文件")},
    ErrorText{WavError::BadFormatChunk, MessageId("不是有效的WAV文件")},
    ErrorText{WavError::NoDataChunk, MessageId("不是有效的WAV文件")},
    ErrorText{WavError::UnsupportedFormat, MessageId("不支持的WAV格式")},
    ErrorText{WavError::TooManySamples, MessageId("数据块过长")},
    ErrorText{WavError::FileTooLarge, MessageId("录音文件过大")},
};

platform::Message ErrorMessage(WavError error, const platform::Message& detail) {
  auto text = std::find_if(kErrorTexts.begin(), kErrorTexts.end(),
                           [error](const ErrorText& row) { return row.error == error; });
  platform::Message message =
      text == kErrorTexts.end() ? platform::Message() : MessageText(text->utf8);
  return detail.empty() ? message : Compose("{0}: {1}", {message, detail});
}

// Why a file is refused: the error and what was found.
struct Refusal {
  WavError error = WavError::None;
  platform::Message detail;
};

// An id as a message shows it, in quotes; bytes that are not printable ASCII become '?'.
platform::VerbatimText ShownId(const FourCC& id) {
  std::string shown = "\"";
  for (char c : id) {
    shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  return platform::VerbatimText{shown + "\""};
}

std::string Seconds(double seconds) {
  return platform::FixedDecimal(seconds, 3);
}

// What the walk over the chunks found, up to the data chunk.
struct ChunkWalk {
  std::optional<std::span<const std::uint8_t>> formatChunk;  // header and declared body
  bool foundData = false;
  std::uint64_t dataLength = 0;               // declared, or to the end of an unknown length
  std::span<const std::uint8_t> dataPresent;  // what the file holds of it
  std::optional<Refusal> refusal;

  bool Walking() const { return !foundData && !refusal; }
};

std::optional<Refusal> CheckRiffHeader(std::span<const std::uint8_t> file) {
  if (file.size() < RiffHeader::kSize) {
    return Refusal{WavError::Truncated, MessageText("文件在 RIFF 头中结束")};
  }
  RiffHeader header = ReadRiffHeader(file.first<RiffHeader::kSize>());
  // "RIFX" holds its numbers big-endian and would be misread here; the importer reads it, as it
  // reads RF64 and Wave64.
  if (header.chunkId != kRiffId) {
    return Refusal{WavError::NotWave,
                   Compose("文件头为 {0}, 不是 \"RIFF\"", {ShownId(header.chunkId)})};
  }
  if (header.formType != kWaveFormType) {
    return Refusal{WavError::NotWave,
                   Compose("文件类型为 {0}, 不是 \"WAVE\"", {ShownId(header.formType)})};
  }
  return std::nullopt;
}

// A later format chunk before the data replaces an earlier one.
void OnFormatChunk(std::span<const std::uint8_t> chunk, ChunkWalk& walk) {
  walk.formatChunk = chunk;
}

void OnDataChunk(const ChunkHeader& header, std::span<const std::uint8_t> rest, ChunkWalk& walk) {
  walk.foundData = true;
  walk.dataLength = header.size == kUnknownLength ? rest.size() : header.size;
  // No more than rest.size(), so the count fits a size_t on 32-bit targets too.
  walk.dataPresent =
      rest.first(static_cast<std::size_t>(std::min<std::uint64_t>(walk.dataLength, rest.size())));
}

// The last chunk passed over whole, for the message about one that runs past the end.
struct WholeChunk {
  ChunkHeader header;
  std::size_t end = 0;  // the offset after it, pad byte included
};

// A chunk that runs past the end right after one of odd size most likely comes of a writer that
// left out the pad byte: its id is then a meaningless shift of the next ("ata?"), so the message
// says where it starts and which whole chunk came before.
Refusal RefuseTruncatedChunk(platform::Message plainMessage,
                             const std::optional<WholeChunk>& previous) {
  if (!previous || (previous->header.size & 1u) == 0) {
    return Refusal{WavError::Truncated, std::move(plainMessage)};
  }
  return Refusal{WavError::Truncated,
                 Compose("文件在第 {0} 字节起的块中结束; 此前最后一个完整的块 {1} 长度为奇数 {2}, "
                         "其后可能缺少填充字节",
                         {previous->end, ShownId(previous->header.id), previous->header.size})};
}

// Reads chunks one by one until the data chunk. Every other chunk, known or not, is passed over
// by its declared size and the pad byte after an odd size; a handler sees only the declared body.
ChunkWalk WalkChunks(std::span<const std::uint8_t> file) {
  ChunkWalk walk;
  std::size_t offset = RiffHeader::kSize;
  std::optional<WholeChunk> previous;
  while (walk.Walking() && offset < file.size()) {
    std::span<const std::uint8_t> rest = file.subspan(offset);
    if (rest.size() < ChunkHeader::kSize) {
      walk.refusal = RefuseTruncatedChunk(MessageText("文件在块头中结束"), previous);
      continue;
    }
    ChunkHeader header = ReadChunkHeader(rest.first<ChunkHeader::kSize>());
    std::span<const std::uint8_t> body = rest.subspan(ChunkHeader::kSize);
    if (header.id == kDataId) {
      OnDataChunk(header, body, walk);
      continue;
    }
    if (header.size > body.size()) {
      walk.refusal =
          RefuseTruncatedChunk(Compose("文件在 {0} 块中结束", {ShownId(header.id)}), previous);
      continue;
    }
    if (header.id == kFormatId) {
      OnFormatChunk(rest.first(ChunkHeader::kSize + header.size), walk);
    }
    // Checked above: the body lies inside the file, so this cannot overflow.
    offset += ChunkHeader::kSize + header.size + (header.size & 1u);
    previous = WholeChunk{header, offset};
  }
  return walk;
}

bool IsPcm(const WavFormat& format, std::span<const std::uint8_t> formatBody) {
  if (format.formatTag == kPcmFormatTag) {
    return true;
  }
  if (format.formatTag != kExtensibleFormatTag || formatBody.size() < kExtensibleBodySize) {
    return false;
  }
  const auto subFormat = formatBody.subspan(kSubFormatOffset, kPcmSubFormat.size());
  return std::equal(subFormat.begin(), subFormat.end(), kPcmSubFormat.begin());
}

// "16-bit, 2 channels, 44100 Hz", led by the format tag when it is not PCM.
std::string DescribeFormat(const WavFormat& format, bool pcm) {
  std::string description;
  if (!pcm) {
    std::array<char, 8> tag{};
    std::snprintf(tag.data(), tag.size(), "0x%04X", format.formatTag);
    description = "format tag " + std::string(tag.data()) + ", ";
  }
  description += std::to_string(format.bitsPerSample) + "-bit, " + std::to_string(format.channels) +
                 (format.channels == 1 ? " channel, " : " channels, ") +
                 std::to_string(format.sampleRate) + " Hz";
  return description;
}

std::optional<Refusal> CheckFormat(const WavFormat& format, std::span<const std::uint8_t> body) {
  bool pcm = IsPcm(format, body);
  if (pcm && format.channels == kMonoChannels && format.bitsPerSample == kSampleBits) {
    return std::nullopt;
  }
  return Refusal{WavError::UnsupportedFormat,
                 Compose("{0}; 本工具只接受 8-bit 单声道 PCM",
                         {platform::VerbatimText{DescribeFormat(format, pcm)}})};
}

std::optional<Refusal> CheckDataLength(std::uint64_t length, std::size_t longest) {
  if (length <= longest) {
    return std::nullopt;
  }
  return Refusal{WavError::TooManySamples,
                 Compose("{0} 字节, {1}", {length, SampleLimitText(longest)})};
}

// The format chunk's fields, when it holds them all.
std::optional<WavFormat> DeclaredFormat(const ChunkWalk& walk) {
  if (!walk.formatChunk || walk.formatChunk->size() < FormatChunk::kSize) {
    return std::nullopt;
  }
  return ReadFormatChunk(walk.formatChunk->first<FormatChunk::kSize>()).format;
}

// Everything the walk found is checked here, in the order a user would mend it: the container,
// the format, then the length.
std::optional<Refusal> Validate(const ChunkWalk& walk, const std::optional<WavFormat>& format,
                                std::size_t longest) {
  if (walk.refusal) {
    return walk.refusal;
  }
  if (!walk.formatChunk) {
    return Refusal{WavError::BadFormatChunk, walk.foundData ? MessageText("data 块之前缺少 fmt 块")
                                                            : MessageText("缺少 fmt 块")};
  }
  std::span<const std::uint8_t> formatBody = walk.formatChunk->subspan(ChunkHeader::kSize);
  if (!format) {
    return Refusal{WavError::BadFormatChunk, Compose("fmt 块长 {0} 字节, 至少应为 {1}",
                                                     {formatBody.size(), FormatChunk::kBodySize})};
  }
  if (!walk.foundData) {
    return Refusal{WavError::NoDataChunk, MessageText("缺少 data 块")};
  }
  if (auto refusal = CheckFormat(*format, formatBody)) {
    return refusal;
  }
  return CheckDataLength(walk.dataLength, longest);
}

std::vector<platform::Message> Warnings(const ChunkWalk& walk, const WavFormat& format) {
  std::vector<platform::Message> warnings;
  if (format.sampleRate != kPlaybackRate) {
    warnings.push_back(Compose("警告: 文件的采样率为 {0} Hz, 输出按 {1} Hz 播放",
                               {format.sampleRate, kPlaybackRate}));
  }
  if (walk.dataPresent.size() < walk.dataLength) {
    warnings.push_back(Compose(
        "警告: 文件在数据中结束, 声明的 {0} 个采样中缺少 {1} 个, 只使用现有的 {2} 个",
        {walk.dataLength, walk.dataLength - walk.dataPresent.size(), walk.dataPresent.size()}));
  }
  return warnings;
}

WavReadResult Refuse(const Refusal& refusal) {
  WavReadResult result;
  result.error = refusal.error;
  result.message = ErrorMessage(refusal.error, refusal.detail);
  return result;
}

}  // namespace

platform::Message SampleLimitText(std::size_t longest) {
  const double seconds = static_cast<double>(longest) / kPlaybackRate;
  return Compose("上限为 {0} 个采样 ({1}/s 时 {2} s)",
                 {longest, kPlaybackRate, platform::VerbatimText{Seconds(seconds)}});
}

WavReadResult ParseWavSamples(std::span<const std::uint8_t> file, std::span<std::uint8_t> samples) {
  if (auto refusal = CheckRiffHeader(file)) {
    return Refuse(*refusal);
  }
  ChunkWalk walk = WalkChunks(file);
  std::optional<WavFormat> format = DeclaredFormat(walk);
  std::optional<Refusal> refusal = Validate(walk, format, samples.size());
  WavReadResult result = refusal ? Refuse(*refusal) : WavReadResult{};
  result.format = format.value_or(WavFormat{});
  if (refusal) {
    return result;
  }
  std::copy_n(walk.dataPresent.data(), walk.dataPresent.size(), samples.data());
  result.sampleCount = static_cast<std::uint32_t>(walk.dataPresent.size());
  result.warnings = Warnings(walk, *format);
  SamplerChunkLoop sampler = ReadSampleLoop(file);
  result.loop = sampler.loop;
  result.loopProblem = std::move(sampler.problem);
  return result;
}

std::optional<std::string> DescribeWavFormat(std::span<const std::uint8_t> file) {
  if (CheckRiffHeader(file)) {
    return std::nullopt;
  }
  const ChunkWalk walk = WalkChunks(file);
  const std::optional<WavFormat> format = DeclaredFormat(walk);
  if (!format) {
    return std::nullopt;
  }
  return DescribeFormat(*format, IsPcm(*format, walk.formatChunk->subspan(ChunkHeader::kSize)));
}

std::variant<platform::FileBytes, WavReadResult> LoadRecording(const std::filesystem::path& path) {
  // Reading stops one byte past the limit, so a huge file is refused at once.
  return AcceptRecording(platform::ReadFileBytes(path, kLargestRecordingFile));
}

std::variant<platform::FileBytes, WavReadResult> AcceptRecording(platform::FileRead read) {
  if (read.tooLarge || (read.bytes && read.bytes->size() > kLargestRecordingFile)) {
    return RecordingTooLarge();
  }
  if (!read.bytes) {
    WavReadResult refused = Refuse(Refusal{WavError::CannotOpen, {}});
    refused.reason = std::error_code(read.error, std::generic_category());
    return refused;
  }
  return *std::move(read.bytes);
}

WavReadResult RecordingTooLarge() {
  return Refuse(Refusal{WavError::FileTooLarge, Compose("超过 {0} 字节", {kLargestRecordingFile})});
}

WavReadResult ReadWavSamples(std::span<std::uint8_t> samples, const std::filesystem::path& path) {
  auto loaded = LoadRecording(path);
  if (auto* refused = std::get_if<WavReadResult>(&loaded)) {
    return *std::move(refused);
  }
  return ParseWavSamples(std::get<platform::FileBytes>(loaded), samples);
}

}  // namespace velbrin
