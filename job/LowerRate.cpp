/*
 * Turns a reading into 8-bit samples at another rate, and fits played samples to a reading's
 * length. LowerRate converts, then cuts, then dithers, so samples and levels end equally long.
 * HeardFor trims or pads what was played.
 */
#include "job/LowerRate.h"

#include <algorithm>

#include "job/DitherToEightBit.h"
#include "platform/ComposeMessage.h"

namespace velbrin {
namespace {

// Both ratios' packed bytes hold a whole number of samples cut to this.
constexpr std::size_t kWholeBytesOfEitherRatio = CodesPerByte(RatioMode::TwoBit);
static_assert(kWholeBytesOfEitherRatio % CodesPerByte(RatioMode::FourBit) == 0);

// What the player rests at before a clip and after it.
constexpr std::uint8_t kSilence = 128;

}  // namespace

platform::Message NoConverterMessage(CodingRate rate) {
  return platform::Compose("无法以 {0} Hz 编码: 没有重采样程序", {SamplesPerSecond(rate)});
}

std::optional<SamplesAtRate> LowerRate(std::span<const std::uint8_t> samples,
                                       std::span<const float> levels, CodingRate rate,
                                       const RateConverter& converter, std::size_t longest) {
  const std::vector<float> reading = levels.empty()
                                         ? std::vector<float>(samples.begin(), samples.end())
                                         : std::vector<float>(levels.begin(), levels.end());
  SamplesAtRate lowered;
  // Calling an empty std::function throws; skipping it leaves no levels, which counts as failure
  // below unless the reading is empty too.
  if (converter) {
    lowered.levels = converter(reading, SamplesPerSecond(rate));
  }
  if (lowered.levels.empty() && !samples.empty()) {
    return std::nullopt;
  }
  const std::size_t kept = std::min(lowered.levels.size(), longest);
  // Rounding down after the limit keeps both rules: at four codes a byte, 10 levels with longest 7
  // become 7, then 4.
  lowered.levels.resize(kept - kept % kWholeBytesOfEitherRatio);
  lowered.samples.resize(lowered.levels.size());
  DitherLevels(lowered.levels, lowered.samples);
  return lowered;
}

std::vector<std::uint8_t> HeardFor(std::span<const std::uint8_t> played, std::size_t count) {
  // Three played samples against a count of five give those three, then two of 128.
  std::vector<std::uint8_t> heard(played.begin(), played.begin() + std::min(played.size(), count));
  heard.resize(count, kSilence);
  return heard;
}

}  // namespace velbrin
