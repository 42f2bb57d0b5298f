#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

#include "codec/JoiningThread.h"

namespace velbrin::cli {

// Starts up to `wanted` workers running `work`, fewer when the system refuses a thread (a limit of
// address space or processes): the batch then goes on with those that started, or with none, and
// the user learns it once. Each worker gets its number, 0 for the first.
// Joining threads rather than std::jthread, which not every standard library has (macOS's libc++).
std::vector<JoiningThread> StartWorkers(std::size_t wanted,
                                        const std::function<void(std::size_t)>& work,
                                        std::FILE* errors);

}  // namespace velbrin::cli
