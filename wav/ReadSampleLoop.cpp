#include "wav/ReadSampleLoop.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/ComposeMessage.h"

#include "wav/WavRecords.h"

namespace velbrin {
namespace {

SamplerChunkLoop LoopOf(std::span<const std::uint8_t> body) {
  // Read as far as the body goes; the fields past its end count as zero.
  std::array<std::uint8_t, SamplerLoop::kSize> whole{};
  std::copy_n(body.begin(), std::min(body.size(), whole.size()), whole.begin());
  const SamplerLoop record = ReadSamplerLoop(whole);
  if (body.size() < SamplerLoop::kFixedSize ||
      (record.loopCount > 0 && body.size() < whole.size())) {
    return {std::nullopt,
            platform::Compose("警告: smpl 块只有 {0} 字节, 装不下它的循环 ({1} 字节), 未采用循环",
                              {body.size(), whole.size()})};
  }
  if (record.loopCount == 0) {
    return {};
  }
  // The file names the loop's last sample; a loop that would end past every clip stays past it.
  const std::uint32_t end =
      record.last == std::numeric_limits<std::uint32_t>::max() ? record.last : record.last + 1;
  return {SampleLoop{record.start, end}, std::nullopt};
}

}  // namespace

// The sampler chunk usually follows the data, so the walk goes on past it; a chunk that runs past
// the file ends it, as the data of a stream of unknown length does.
SamplerChunkLoop ReadSampleLoop(std::span<const std::uint8_t> file) {
  if (file.size() < RiffHeader::kSize) {
    return {};
  }
  const RiffHeader riff = ReadRiffHeader(file.first<RiffHeader::kSize>());
  if (riff.chunkId != kRiffId || riff.formType != kWaveFormType) {
    return {};  // another format's bytes hold no RIFF chunks to walk
  }
  std::size_t offset = RiffHeader::kSize;
  while (offset <= file.size() && file.size() - offset >= ChunkHeader::kSize) {
    const std::span<const std::uint8_t> rest = file.subspan(offset);
    const ChunkHeader header = ReadChunkHeader(rest.first<ChunkHeader::kSize>());
    const std::span<const std::uint8_t> body = rest.subspan(ChunkHeader::kSize);
    if (header.size > body.size()) {
      if (header.id != kSamplerId) {
        return {};
      }
      return {
          std::nullopt,
          platform::Compose("警告: smpl 块声明 {0} 字节, 文件却在其中 {1} 字节处结束, 未采用循环",
                            {header.size, body.size()})};
    }
    if (header.id == kSamplerId) {
      return LoopOf(body.first(header.size));
    }
    offset += ChunkHeader::kSize + header.size + (header.size & 1u);
  }
  return {};
}

}  // namespace velbrin
