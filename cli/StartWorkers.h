#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace velbrin::cli {

// Starts up to `wanted` workers running `work`, fewer when the system refuses a thread (a limit of
// address space or processes): the batch then goes on with those that started, or with none, and
// the user learns it once. Each worker gets its number, 0 for the first.
std::vector<std::jthread> StartWorkers(std::size_t wanted,
                                       const std::function<void(std::size_t)>& work,
                                       std::FILE* errors);

}  // namespace velbrin::cli
