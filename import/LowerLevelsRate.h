#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velbrin {

// Levels at 8000/s on the 8-bit scale (128 + 127.5·x) resampled to `samplesPerSecond`, below
// 8000, with libsoxr's high-quality linear-phase filter, its delay taken out so that each sample
// stays where it was; empty when libsoxr fails. The levels are resampled about the mid level, so
// that the clip's edges do not ring as a step from silence would.
std::vector<float> LowerLevelsRate(std::span<const float> levels, std::uint32_t samplesPerSecond);

}  // namespace velbrin
