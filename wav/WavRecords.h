#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "codec/SampleBuffer.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// A RIFF chunk id or form type: four ASCII bytes, compared byte for byte (letter case counts).
using FourCC = std::array<char, 4>;

inline constexpr FourCC kRiffId{'R', 'I', 'F', 'F'};
inline constexpr FourCC kWaveFormType{'W', 'A', 'V', 'E'};
inline constexpr FourCC kFormatId{'f', 'm', 't', ' '};
inline constexpr FourCC kDataId{'d', 'a', 't', 'a'};
inline constexpr FourCC kSamplerId{'s', 'm', 'p', 'l'};

// What the tool encodes and what its listening copy declares: unsigned 8-bit mono PCM, played at
// 8000 samples per second.
inline constexpr std::uint16_t kPcmFormatTag = 1;
inline constexpr std::uint16_t kExtensibleFormatTag = 0xFFFE;
inline constexpr std::uint16_t kMonoChannels = 1;
inline constexpr std::uint16_t kSampleBits = 8;

// The header records of a WAV file. All numbers are little-endian in the file; the records are
// read and written field by field, so their layout in memory does not matter to the file.

struct RiffHeader {
  static constexpr std::size_t kSize = 12;
  static constexpr std::size_t kFormTypeSize = 4;  // the part of the RIFF chunk's body it holds

  FourCC chunkId{};
  std::uint32_t chunkSize = 0;  // the bytes after the first eight
  FourCC formType{};
};

struct ChunkHeader {
  static constexpr std::size_t kSize = 8;

  FourCC id{};
  std::uint32_t size = 0;  // the body's bytes, without the pad byte that follows an odd size
};

struct FormatChunk {
  static constexpr std::size_t kBodySize = 16;  // the fields every format chunk holds
  static constexpr std::size_t kSize = ChunkHeader::kSize + kBodySize;

  FourCC chunkId{};
  std::uint32_t chunkLength = 0;
  WavFormat format;
};

// The sampler chunk as far as its first loop: where sound editors keep a clip's loop.
struct SamplerLoop {
  static constexpr std::size_t kFixedSize = 36;        // manufacturer .. sampler data
  static constexpr std::size_t kLoopCountOffset = 28;  // after seven fields
  static constexpr std::size_t kLoopSize = 24;  // cue point, type, start, end, fraction, play count
  static constexpr std::size_t kStartOffset = kFixedSize + 8;
  static constexpr std::size_t kSize = kFixedSize + kLoopSize;

  std::uint32_t loopCount = 0;
  std::uint32_t start = 0;  // the loop's first sample
  std::uint32_t last = 0;   // its last sample, played too
};

static_assert(sizeof(RiffHeader) == RiffHeader::kSize);
static_assert(sizeof(ChunkHeader) == ChunkHeader::kSize);
static_assert(sizeof(FormatChunk) == FormatChunk::kSize);

RiffHeader ReadRiffHeader(std::span<const std::uint8_t, RiffHeader::kSize> bytes);
ChunkHeader ReadChunkHeader(std::span<const std::uint8_t, ChunkHeader::kSize> bytes);
FormatChunk ReadFormatChunk(std::span<const std::uint8_t, FormatChunk::kSize> bytes);
SamplerLoop ReadSamplerLoop(std::span<const std::uint8_t, SamplerLoop::kSize> body);

// Appends the record's bytes, little-endian, to `out`.
void AppendRecord(std::string& out, const RiffHeader& header);
void AppendRecord(std::string& out, const ChunkHeader& header);
void AppendRecord(std::string& out, const FormatChunk& chunk);

}  // namespace velbrin
