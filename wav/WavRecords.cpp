/*
 * Converts RIFF header records between file bytes and structs, one field at a time. The read
 * functions each wrap their fixed-size span in a FieldReader, which consumes bytes from the front,
 * so the order of the calls is the order of the fields in the file. The AppendRecord overloads
 * mirror that order through AppendId and AppendNumber. Ids, sizes and format values are passed on
 * as found; judging them is left to the caller.
 */
#include "wav/WavRecords.h"

#include <algorithm>

namespace velbrin {
namespace {

// Takes little-endian fields from the front of a record's bytes; the caller's fixed-size span
// guarantees that they are there.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  FourCC Id() {
    FourCC id{};
    std::copy_n(Take(id.size()).begin(), id.size(), id.begin());
    return id;
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Number(2)); }
  std::uint32_t U32() { return Number(4); }

 private:
  // Starts at the last byte, the most significant one, and shifts each earlier byte in below it:
  // 40 1F 00 00 gives 0x1F40, which is 8000.
  std::uint32_t Number(std::size_t width) {
    std::span<const std::uint8_t> field = Take(width);
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
      value = (value << 8) | field[i];
    }
    return value;
  }

  // Both calls need width to be at most the bytes left, as no length is tested here. The field
  // must be cut off before bytes_ moves past it.
  std::span<const std::uint8_t> Take(std::size_t width) {
    std::span<const std::uint8_t> field = bytes_.first(width);
    bytes_ = bytes_.subspan(width);
    return field;
  }

  std::span<const std::uint8_t> bytes_;
};

void AppendId(std::string& out, const FourCC& id) {
  out.append(id.data(), id.size());
}

// Emits the low byte first, so 8000 with width 4 becomes 40 1F 00 00. Bits above the given width
// are dropped.
void AppendNumber(std::string& out, std::uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

void AppendU16(std::string& out, std::uint16_t value) {
  AppendNumber(out, value, 2);
}
void AppendU32(std::string& out, std::uint32_t value) {
  AppendNumber(out, value, 4);
}

}  // namespace

RiffHeader ReadRiffHeader(std::span<const std::uint8_t, RiffHeader::kSize> bytes) {
  FieldReader in(bytes);
  RiffHeader header;
  header.chunkId = in.Id();
  header.chunkSize = in.U32();
  header.formType = in.Id();
  return header;
}

ChunkHeader ReadChunkHeader(std::span<const std::uint8_t, ChunkHeader::kSize> bytes) {
  FieldReader in(bytes);
  ChunkHeader header;
  header.id = in.Id();
  header.size = in.U32();
  return header;
}

// The span starts at the chunk's id, not at its body: 8 header bytes and then the 16 bytes of
// fields.
FormatChunk ReadFormatChunk(std::span<const std::uint8_t, FormatChunk::kSize> bytes) {
  FieldReader in(bytes);
  FormatChunk chunk;
  chunk.chunkId = in.Id();
  chunk.chunkLength = in.U32();
  chunk.format.formatTag = in.U16();
  chunk.format.channels = in.U16();
  chunk.format.sampleRate = in.U32();
  chunk.format.byteRate = in.U32();
  chunk.format.blockAlign = in.U16();
  chunk.format.bitsPerSample = in.U16();
  return chunk;
}

// Here the span is the body without its chunk header. The count sits at byte 28, start at 44 and
// last at 48, hence two readers. The bounds are read even when loopCount is 0, so check the count
// before using them.
SamplerLoop ReadSamplerLoop(std::span<const std::uint8_t, SamplerLoop::kSize> body) {
  SamplerLoop loop;
  loop.loopCount = FieldReader(body.subspan(SamplerLoop::kLoopCountOffset)).U32();
  FieldReader bounds(body.subspan(SamplerLoop::kStartOffset));
  loop.start = bounds.U32();
  loop.last = bounds.U32();
  return loop;
}

void AppendRecord(std::string& out, const RiffHeader& header) {
  AppendId(out, header.chunkId);
  AppendU32(out, header.chunkSize);
  AppendId(out, header.formType);
}

void AppendRecord(std::string& out, const ChunkHeader& header) {
  AppendId(out, header.id);
  AppendU32(out, header.size);
}

void AppendRecord(std::string& out, const FormatChunk& chunk) {
  AppendId(out, chunk.chunkId);
  AppendU32(out, chunk.chunkLength);
  AppendU16(out, chunk.format.formatTag);
  AppendU16(out, chunk.format.channels);
  AppendU32(out, chunk.format.sampleRate);
  AppendU32(out, chunk.format.byteRate);
  AppendU16(out, chunk.format.blockAlign);
  AppendU16(out, chunk.format.bitsPerSample);
}

}  // namespace velbrin
