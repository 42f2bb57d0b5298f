#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velbrin {

// Quantises samples of full scale ±1 to unsigned 8 bits around the mid level 128, ±1 mapping to
// 0.5 and 255.5, with triangular (TPDF) dither of ±1 step so that quiet passages keep their shape
// instead of turning into steps. A sample that lies exactly on a level (digital silence) is left
// undithered, so that silence stays silent. The dither comes from a fixed seed: the same input
// gives the same bytes on every run. `out` holds at least `samples.size()` bytes. Returns how many
// samples lay beyond the 8-bit range before dither and were clipped (a value that is not a number
// counts too and becomes 128).
std::uint32_t DitherToEightBit(std::span<const float> samples, std::span<std::uint8_t> out);

// The same for levels on the 8-bit scale already (128 + 127.5·x, as EightBitLevels gives them).
std::uint32_t DitherLevels(std::span<const float> levels, std::span<std::uint8_t> out);

// The 8-bit levels `samples` are dithered from, 128 + 127.5·x, before their rounding; a value
// that is not a number at the mid level, as the dither puts it.
std::vector<float> EightBitLevels(std::span<const float> samples);

// For samples that are 8-bit already (an 8-bit PCM source, mono, at the playback rate): each
// becomes its own byte again, 128 + 128·x, without dither.
void CopyEightBit(std::span<const float> samples, std::span<std::uint8_t> out);

}  // namespace velbrin
