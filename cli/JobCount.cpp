#include "cli/JobCount.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/AddressSpace.h"
#include "platform/ProcessLimits.h"

namespace velbrin::cli {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
// A thread's stack when the stack limit does not say (glibc's default under no limit).
constexpr std::uint64_t kDefaultStack = 8 * kMiB;
// What one worker's run holds besides its stack: the recording, its buffers, a malloc arena's
// first heap.
constexpr std::uint64_t kWorkerMemory = 8 * kMiB;
// What the process needs once more as it runs: the importer module and libsndfile, libsoxr and
// the codecs behind them, loaded at the first recording that needs converting.
constexpr std::uint64_t kSharedReserve = 64 * kMiB;

std::uint64_t StackOfAThread() {
  return platform::ThreadStackLimit().value_or(kDefaultStack);
}

}  // namespace

unsigned DefaultJobCount() {
  return platform::ProcessorsOnline();
}

std::size_t WorkersWithinAddressSpace(std::size_t wanted) {
  if (wanted <= 1) {
    return wanted;  // fewer there cannot be: no limit needs asking
  }
  const std::optional<std::uint64_t> space = platform::AddressSpaceLimit();
  if (!space) {
    return wanted;
  }
  const std::uint64_t limit = *space;
  const std::uint64_t taken = platform::AddressSpaceInUse() + kSharedReserve;
  const std::uint64_t room = limit > taken ? limit - taken : 0;
  const std::uint64_t fit = room / (StackOfAThread() + kWorkerMemory);
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(fit, 1, wanted));
}

}  // namespace velbrin::cli
