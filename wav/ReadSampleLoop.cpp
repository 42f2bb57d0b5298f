#include "wav/ReadSampleLoop.h"

#include <limits>

#include "wav/WavRecords.h"

namespace velbrin {
namespace {

std::optional<SampleLoop> LoopOf(std::span<const std::uint8_t> body) {
  if (body.size() < SamplerLoop::kSize) {
    return std::nullopt;
  }
  const SamplerLoop record = ReadSamplerLoop(body.first<SamplerLoop::kSize>());
  if (record.loopCount == 0) {
    return std::nullopt;
  }
  // The file names the loop's last sample; a loop that would end past every clip stays past it.
  const std::uint32_t end =
      record.last == std::numeric_limits<std::uint32_t>::max() ? record.last : record.last + 1;
  return SampleLoop{record.start, end};
}

}  // namespace

// The sampler chunk usually follows the data, so the walk goes on past it; a chunk that runs past
// the file ends it, as the data of a stream of unknown length does.
std::optional<SampleLoop> ReadSampleLoop(std::span<const std::uint8_t> file) {
  if (file.size() < RiffHeader::kSize) {
    return std::nullopt;
  }
  const RiffHeader riff = ReadRiffHeader(file.first<RiffHeader::kSize>());
  if (riff.chunkId != kRiffId || riff.formType != kWaveFormType) {
    return std::nullopt;  // another format's bytes hold no RIFF chunks to walk
  }
  std::size_t offset = RiffHeader::kSize;
  while (offset <= file.size() && file.size() - offset >= ChunkHeader::kSize) {
    const std::span<const std::uint8_t> rest = file.subspan(offset);
    const ChunkHeader header = ReadChunkHeader(rest.first<ChunkHeader::kSize>());
    const std::span<const std::uint8_t> body = rest.subspan(ChunkHeader::kSize);
    if (header.size > body.size()) {
      return std::nullopt;
    }
    if (header.id == kSamplerId) {
      return LoopOf(body.first(header.size));
    }
    offset += ChunkHeader::kSize + header.size + (header.size & 1u);
  }
  return std::nullopt;
}

}  // namespace velbrin
