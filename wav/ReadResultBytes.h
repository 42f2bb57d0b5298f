#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wav/WavReadResult.h"

namespace velbrin {

// A read result and its samples, as one versioned run of bytes: how the importer's module hands
// back everything it read (samples, levels, loop, warnings, messages) over a C interface, so that
// a field cannot be dropped on the way. A new field of WavReadResult needs its line in both
// directions, and a new version.
inline constexpr std::uint32_t kReadResultBytesVersion = 2;

// `read` with samples[0, read.sampleCount).
std::string SerializeReadResult(const WavReadResult& read, std::span<const std::uint8_t> samples);

// The result back, its samples into the start of `samples`; nothing when `bytes` are not a
// result of this version or hold more samples than `samples` does.
std::optional<WavReadResult> DeserializeReadResult(std::string_view bytes,
                                                   std::span<std::uint8_t> samples);

}  // namespace velbrin
