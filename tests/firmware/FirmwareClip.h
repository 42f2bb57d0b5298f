#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/Encoder.h"
#include "codec/PostFilter.h"
#include "codec/SampleBuffer.h"
#include "job/RunOutcome.h"

namespace velbrin::testing {

// The base name of every exported clip: the arrays are adpcm_clip, pcm_clip, ...
inline constexpr std::string_view kClipName = "clip";

// A test recording: a rising sine sweep with a little noise, then full-scale square bursts that
// take the step index to the top of its table and the predictor across the wrap. Deterministic.
std::vector<std::uint8_t> SynthesiseClip(std::size_t count);

// Levels at 8000/s at `samplesPerSecond`, each a straight line between the two it falls between:
// a RateConverter for tests, as what the decoder plays does not depend on how the rate was lowered.
std::vector<float> InterpolatedLevels(std::span<const float> levels,
                                      std::uint32_t samplesPerSecond);

// Writes the samples as "clip.wav" in `folder` and converts it there with every output ticked. A
// lower rate is reached by linear interpolation between the samples: what the decoder plays does
// not depend on how the rate was lowered.
RunOutcome ExportClip(const std::filesystem::path& folder, RatioMode ratio, bool debug,
                      const std::vector<std::uint8_t>& samples, Encoder encoder = Encoder::Standard,
                      PostFilterChoice filter = PostFilterChoice::Off,
                      CodingRate rate = CodingRate::Full);

// What a generated header declares for the array `name`.
struct HeaderArray {
  std::uint32_t sizeDefine = 0;
  std::uint8_t valpredDefine = 0;
  std::optional<std::uint8_t> postFilterDefine;  // only a run choosing the filter writes one
  std::optional<std::uint32_t> rateDefine;       // only a lower rate writes one
  std::vector<std::uint8_t> values;
};

// Reads `name`.h from `folder`; nullopt when the file or one of its three declarations is missing.
std::optional<HeaderArray> ReadHeaderArray(const std::filesystem::path& folder,
                                           std::string_view name);

}  // namespace velbrin::testing
