#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velbrin {

// One way a clip may be coded: the bytes its codes take and the total squared error of what the
// bank plays against the recording.
struct CodingCost {
  std::uint64_t bytes = 0;
  std::uint64_t error = 0;
};

// Which of each clip's ways (at least one a clip) gives the least total squared error of all
// clips with their bytes together at most `budget`: exact, a knapsack over the bytes each clip's
// choice takes beyond its smallest way; a tie keeps the earlier way. Nothing when even every clip's
// smallest way takes more than `budget`. Time and memory grow with the ways times the bytes the
// budget leaves beyond the smallest ways, at most what the larger ways add.
std::optional<std::vector<std::size_t>> ChooseBankCodings(
    std::span<const std::vector<CodingCost>> clips, std::uint64_t budget);

// The bytes of every clip's smallest way together.
std::uint64_t SmallestBankBytes(std::span<const std::vector<CodingCost>> clips);

}  // namespace velbrin
