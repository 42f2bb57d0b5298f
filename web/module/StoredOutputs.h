#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "job/RunOutcome.h"
#include "platform/MemoryOutputStore.h"

namespace velbrin::web {

// The folder a page's run names its files in: only a name, as the files stay in the run's
// memory store and no run sees another's.
inline const std::filesystem::path kRunFolder{"/run"};

struct OutputFileBytes {
  std::string name;  // UTF-8
  std::vector<std::uint8_t> bytes;
};

// The outputs the run wrote, in the order written, each with its bytes taken out of `store`.
std::vector<OutputFileBytes> TakeWritten(std::span<const OutputResult> outputs,
                                         platform::MemoryOutputStore& store);

}  // namespace velbrin::web
