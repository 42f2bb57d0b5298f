#include "job/ChooseBankRatios.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace velbrin {
namespace {

// What moving a clip from "8:2" to "8:4" adds in bytes and takes off the error; worth a place
// only when it takes something off.
struct Upgrade {
  std::size_t clip = 0;
  std::size_t bytes = 0;
  std::uint64_t saving = 0;
};

std::vector<Upgrade> WorthwhileUpgrades(std::span<const RatioCosts> clips) {
  std::vector<Upgrade> upgrades;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const RatioCosts& c = clips[i];
    if (c.fourBitError < c.twoBitError) {
      upgrades.push_back({i, static_cast<std::size_t>(c.fourBitBytes - c.twoBitBytes),
                          c.twoBitError - c.fourBitError});
    }
  }
  return upgrades;
}

// 0/1 knapsack over the spare bytes: best[b] is the largest saving within b bytes, and taken[k][b]
// whether upgrade k is part of it once the first k + 1 upgrades are considered.
std::vector<bool> BestUpgrades(std::span<const Upgrade> upgrades, std::size_t spare) {
  std::vector<std::uint64_t> best(spare + 1, 0);
  std::vector<std::vector<bool>> taken(upgrades.size(), std::vector<bool>(spare + 1, false));
  for (std::size_t k = 0; k < upgrades.size(); ++k) {
    const Upgrade& upgrade = upgrades[k];
    for (std::size_t b = spare + 1; b-- > upgrade.bytes;) {  // spare down to upgrade.bytes
      const std::uint64_t with = best[b - upgrade.bytes] + upgrade.saving;
      if (with > best[b]) {
        best[b] = with;
        taken[k][b] = true;
      }
    }
  }
  std::vector<bool> chosen(upgrades.size(), false);
  std::size_t b = spare;
  for (std::size_t k = upgrades.size(); k-- > 0;) {
    if (taken[k][b]) {
      chosen[k] = true;
      b -= upgrades[k].bytes;
    }
  }
  return chosen;
}

}  // namespace

std::optional<std::vector<RatioMode>> ChooseBankRatios(std::span<const RatioCosts> clips,
                                                       std::uint64_t budget) {
  const std::uint64_t smallest =
      std::accumulate(clips.begin(), clips.end(), std::uint64_t{0},
                      [](std::uint64_t sum, const RatioCosts& c) { return sum + c.twoBitBytes; });
  if (smallest > budget) {
    return std::nullopt;
  }
  const std::vector<Upgrade> upgrades = WorthwhileUpgrades(clips);
  const std::uint64_t wanted =
      std::accumulate(upgrades.begin(), upgrades.end(), std::uint64_t{0},
                      [](std::uint64_t sum, const Upgrade& u) { return sum + u.bytes; });
  const auto spare = static_cast<std::size_t>(std::min(budget - smallest, wanted));
  const std::vector<bool> chosen = BestUpgrades(upgrades, spare);
  std::vector<RatioMode> ratios(clips.size(), RatioMode::TwoBit);
  for (std::size_t k = 0; k < upgrades.size(); ++k) {
    if (chosen[k]) {
      ratios[upgrades[k].clip] = RatioMode::FourBit;
    }
  }
  return ratios;
}

}  // namespace velbrin
