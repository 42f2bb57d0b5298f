#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/SampleLoop.h"

namespace velbrin {

// The first loop of a RIFF/WAVE file's sampler ("smpl") chunk, wherever it lies, before the data
// or after it; nothing for another format, when there is none or when the chunks stop making
// sense before one.
std::optional<SampleLoop> ReadSampleLoop(std::span<const std::uint8_t> file);

}  // namespace velbrin
