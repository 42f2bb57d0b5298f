#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velbrin {

// The most samples one run takes.
inline constexpr std::size_t kSampleBufferSize = 65536;

// Every clip plays at this rate, whatever rate its recording had.
inline constexpr std::uint32_t kPlaybackRate = 8000;

// A clip's worth of bytes: its samples, its packed codes, its decoded samples or its codes.
using SampleBuffer = std::array<std::uint8_t, kSampleBufferSize>;

}  // namespace velbrin
