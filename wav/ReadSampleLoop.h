#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/SampleLoop.h"
#include "platform/Message.h"

namespace velbrin {

// What a file's sampler chunk holds of a loop.
struct SamplerChunkLoop {
  std::optional<SampleLoop> loop;
  // Why a sampler chunk there is gave none: it is cut short of its loop, or runs past the file.
  std::optional<platform::Message> problem;
};

// The first loop of a RIFF/WAVE file's sampler ("smpl") chunk, wherever it lies, before the data
// or after it; no loop for another format, when there is none or when the chunks stop making
// sense before one.
SamplerChunkLoop ReadSampleLoop(std::span<const std::uint8_t> file);

}  // namespace velbrin
