#include "job/ChooseBankCodings.h"

#include <algorithm>
#include <limits>

namespace velbrin {
namespace {

constexpr std::uint64_t kUnreachable = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SmallestBytes(const std::vector<CodingCost>& ways) {
  return std::min_element(
             ways.begin(), ways.end(),
             [](const CodingCost& a, const CodingCost& b) { return a.bytes < b.bytes; })
      ->bytes;
}

// The most bytes the clips' larger ways add beyond their smallest: the budget's spare need not
// be larger.
std::uint64_t LargestExtra(std::span<const std::vector<CodingCost>> clips) {
  std::uint64_t extra = 0;
  for (const std::vector<CodingCost>& ways : clips) {
    const std::uint64_t smallest = SmallestBytes(ways);
    std::uint64_t most = 0;
    for (const CodingCost& way : ways) {
      most = std::max(most, way.bytes - smallest);
    }
    extra += most;
  }
  return extra;
}

}  // namespace

std::uint64_t SmallestBankBytes(std::span<const std::vector<CodingCost>> clips) {
  std::uint64_t bytes = 0;
  for (const std::vector<CodingCost>& ways : clips) {
    bytes += SmallestBytes(ways);
  }
  return bytes;
}

// least[b] is the least error of the clips so far with at most b bytes beyond their smallest
// ways, and way[k][b] the way clip k takes in it.
std::optional<std::vector<std::size_t>> ChooseBankCodings(
    std::span<const std::vector<CodingCost>> clips, std::uint64_t budget) {
  const std::uint64_t smallest = SmallestBankBytes(clips);
  if (smallest > budget) {
    return std::nullopt;
  }
  const auto spare = static_cast<std::size_t>(std::min(budget - smallest, LargestExtra(clips)));
  std::vector<std::uint64_t> least(spare + 1, 0);
  std::vector<std::vector<std::uint8_t>> way(clips.size(), std::vector<std::uint8_t>(spare + 1));
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const std::uint64_t base = SmallestBytes(clips[k]);
    std::vector<std::uint64_t> next(spare + 1, kUnreachable);
    for (std::size_t w = 0; w < clips[k].size(); ++w) {
      const auto extra = static_cast<std::size_t>(clips[k][w].bytes - base);
      for (std::size_t b = extra; b <= spare; ++b) {
        if (least[b - extra] == kUnreachable) {
          continue;
        }
        const std::uint64_t total = least[b - extra] + clips[k][w].error;
        if (total < next[b]) {
          next[b] = total;
          way[k][b] = static_cast<std::uint8_t>(w);
        }
      }
    }
    least = std::move(next);
  }
  std::vector<std::size_t> chosen(clips.size());
  std::size_t b = spare;
  for (std::size_t k = clips.size(); k-- > 0;) {
    chosen[k] = way[k][b];
    b -= static_cast<std::size_t>(clips[k][chosen[k]].bytes - SmallestBytes(clips[k]));
  }
  return chosen;
}

}  // namespace velbrin
