#pragma once

// The WAV layouts the reader is tested with, good and bad, each with what the reader must make of
// it; the fuzzers' seed corpus is written from the same tables.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WavBuilder.h"
#include "wav/WavReadResult.h"

namespace velbrin::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Ramp(std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  return bytes;
}

// Odd, and holding the extremes and the mid level.
inline const Bytes kSamples{0x80, 0x81, 0x7F, 0x00, 0xFF};

// A 40-byte WAVE_FORMAT_EXTENSIBLE body: 8-bit mono 8000/s with the given sub-format GUID.
inline Bytes ExtensibleFormat(const std::array<std::uint8_t, 16>& subFormat) {
  Bytes body{0xFE, 0xFF, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0,
             1,    0,    8, 0, 22,   0,    8, 0, 4,    0,    0, 0};
  body.insert(body.end(), subFormat.begin(), subFormat.end());
  return body;
}

inline constexpr std::array<std::uint8_t, 16> kPcmGuid{
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
inline constexpr std::array<std::uint8_t, 16> kFloatGuid{
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct ReadCase {
  const char* name;
  Bytes file;
  Bytes samples;                      // what the buffer must start with
  std::vector<std::string> warnings;  // UTF-8, one piece of each warning in order

  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

inline std::vector<ReadCase> ReadCases() {
  const Bytes four(4, 0x11);
  const Bytes twenty(20, 0x22);
  const Bytes oddList{'I', 'N', 'F', 'O', 'x', 'y', 'z'};
  return {
      {"SmallestFile", PlainWav(kSamples), kSamples, {}},
      {"FormatOf18WithFact",
       WavBuilder().Riff().Format(1, 8000, 8, 18).Chunk("fact", four).Data(kSamples).Bytes(),
       kSamples,
       {}},
      {"ListBeforeDataIsSkipped",
       WavBuilder().Riff().Format().Chunk("LIST", oddList).Data(kSamples).Bytes(),
       kSamples,
       {}},
      {"FormatOf40",
       WavBuilder().Riff().Format(1, 8000, 8, 40).Data(kSamples).Bytes(),
       kSamples,
       {}},
      {"FactLargerThanTwelve",
       WavBuilder().Riff().Format().Chunk("fact", twenty).Data(kSamples).Bytes(),
       kSamples,
       {}},
      {"OddChunksArePadded",
       WavBuilder()
           .Riff()
           .Chunk("junk", Bytes{1, 2, 3})
           .Format()
           .Chunk("odd ", Bytes{9})
           .Data(kSamples)
           .Bytes(),
       kSamples,
       {}},
      {"ChunksAfterDataAreIgnored",
       WavBuilder().Riff().Format().Data(kSamples).Chunk("LIST", oddList).Bytes(),
       kSamples,
       {}},
      {"OddDataWithoutPadAtTheEnd",
       WavBuilder().Riff().Format().Chunk("data", kSamples, false).Bytes(),
       kSamples,
       {}},
      {"ExtensiblePcm",
       WavBuilder().Riff().Chunk("fmt ", ExtensibleFormat(kPcmGuid)).Data(kSamples).Bytes(),
       kSamples,
       {}},
      {"UnknownLengthRunsToTheEnd",
       WavBuilder().Riff().Format().ChunkWithSize("data", 0xFFFFFFFF, kSamples, false).Bytes(),
       kSamples,
       {}},
      {"EmptyData", PlainWav({}), {}, {}},
      {"ExactlyTheLimit", PlainWav(Ramp(65536)), Ramp(65536), {}},
      {"OtherRateIsWarned",
       WavBuilder().Riff().Format(1, 11025).Data(kSamples).Bytes(),
       kSamples,
       {"采样率为 11025 Hz, 输出按 8000 Hz 播放"}},
      {"TruncatedDataUsesWhatIsThere",
       WavBuilder().Riff().Format().ChunkWithSize("data", 100, Ramp(60)).Bytes(),
       Ramp(60),
       {"声明的 100 个采样中缺少 40 个, 只使用现有的 60 个"}},
      {"TruncatedBeforeTheFirstSample",
       WavBuilder().Riff().Format(1, 22050).ChunkWithSize("data", 10, {}).Bytes(),
       {},
       {"22050 Hz", "缺少 10 个"}},
  };
}

struct RefusedCase {
  const char* name;
  Bytes file;
  WavError error;
  std::string message;  // UTF-8: a piece of the message that names what is wrong

  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

inline std::vector<RefusedCase> RefusedCases() {
  const Bytes plain = PlainWav(kSamples);
  return {
      {"EmptyFile", {}, WavError::Truncated, "不是有效的WAV文件: 文件在 RIFF 头中结束"},
      {"EndsInsideTheRiffHeader", Bytes(plain.begin(), plain.begin() + 11), WavError::Truncated,
       "RIFF 头"},
      {"FormTypeInLowerCase", WavBuilder().Riff("RIFF", "wave").Format().Data(kSamples).Bytes(),
       WavError::NotWave, "不是有效的WAV文件: 文件类型为 \"wave\", 不是 \"WAVE\""},
      {"OtherFormType", WavBuilder().Riff("RIFF", "AVI ").Bytes(), WavError::NotWave, "\"AVI \""},
      // Big-endian: its sizes would be misread.
      {"BigEndianRifx", WavBuilder().Riff("RIFX").Format().Data(kSamples).Bytes(),
       WavError::NotWave, "文件头为 \"RIFX\", 不是 \"RIFF\""},
      {"EndsInsideAChunkHeader", WavBuilder().Riff().Format().Raw({'d', 'a', 't'}).Bytes(),
       WavError::Truncated, "文件在块头中结束"},
      {"EndsInsideTheFormatChunk",
       WavBuilder().Riff().ChunkWithSize("fmt ", 16, Bytes(10, 0)).Bytes(), WavError::Truncated,
       "文件在 \"fmt \" 块中结束"},
      {"ListRunsPastTheEnd",
       WavBuilder().Riff().Format().ChunkWithSize("LIST", 100, Bytes(4, 0)).Bytes(),
       WavError::Truncated, "\"LIST\" 块中结束"},
      // The writer left out the pad byte after an odd chunk: the next id read is "ata" and a byte.
      {"OddChunkWithoutItsPadByte",
       WavBuilder()
           .Riff()
           .Format()
           .Raw({'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c'})
           .Data(kSamples)
           .Bytes(),
       WavError::Truncated, "第 48 字节起的块中结束; 此前最后一个完整的块 \"LIST\" 长度为奇数 3"},
      {"FormatShorterThanSixteen",
       WavBuilder().Riff().Chunk("fmt ", Bytes(14, 1)).Data(kSamples).Bytes(),
       WavError::BadFormatChunk, "fmt 块长 14 字节, 至少应为 16"},
      {"NoFormatBeforeData", WavBuilder().Riff().Data(kSamples).Format().Bytes(),
       WavError::BadFormatChunk, "data 块之前缺少 fmt 块"},
      {"NothingAfterTheRiffHeader", WavBuilder().Riff().Bytes(), WavError::BadFormatChunk,
       "缺少 fmt 块"},
      {"NoDataChunk", WavBuilder().Riff().Format().Chunk("LIST", Bytes(6, 0)).Bytes(),
       WavError::NoDataChunk, "缺少 data 块"},
      {"SixteenBit", WavBuilder().Riff().Format(1, 8000, 16).Data(kSamples).Bytes(),
       WavError::UnsupportedFormat, "16-bit, 1 channel, 8000 Hz; 本工具只接受 8-bit 单声道 PCM"},
      {"Stereo", WavBuilder().Riff().Format(2).Data(kSamples).Bytes(), WavError::UnsupportedFormat,
       "8-bit, 2 channels, 8000 Hz"},
      {"SixteenBitStereoCd", WavBuilder().Riff().Format(2, 44100, 16).Data(kSamples).Bytes(),
       WavError::UnsupportedFormat, "不支持的WAV格式: 16-bit, 2 channels, 44100 Hz"},
      {"FloatTag", WavBuilder().Riff().Format(1, 8000, 32, 16, 3).Data(kSamples).Bytes(),
       WavError::UnsupportedFormat, "format tag 0x0003, 32-bit"},
      {"ExtensibleFloat",
       WavBuilder().Riff().Chunk("fmt ", ExtensibleFormat(kFloatGuid)).Data(kSamples).Bytes(),
       WavError::UnsupportedFormat, "format tag 0xFFFE"},
      {"ExtensibleWithoutSubFormat",
       WavBuilder().Riff().Format(1, 8000, 8, 18, 0xFFFE).Data(kSamples).Bytes(),
       WavError::UnsupportedFormat, "format tag 0xFFFE"},
      {"OneSampleOverTheLimit", PlainWav(Ramp(65537)), WavError::TooManySamples,
       "数据块过长: 65537 字节, 上限为 65536 个采样 (8000/s 时 8.192 s)"},
      {"UnknownLengthOverTheLimit",
       WavBuilder().Riff().Format().ChunkWithSize("data", 0xFFFFFFFF, Ramp(65537), false).Bytes(),
       WavError::TooManySamples, "65537 字节"},
      {"DeclaredOverTheLimitButCut",
       WavBuilder().Riff().Format().ChunkWithSize("data", 70000, kSamples).Bytes(),
       WavError::TooManySamples, "70000 字节"},
  };
}

}  // namespace velbrin::testing
