#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/SampleLoop.h"

namespace velbrin {

// The first loop of the file's sampler ("smpl") chunk, wherever it lies, before the data or
// after it; nothing when there is none or the chunks stop making sense before one.
std::optional<SampleLoop> ReadSampleLoop(std::span<const std::uint8_t> file);

}  // namespace velbrin
