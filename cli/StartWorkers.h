#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/ConsoleText.h"

namespace velbrin::cli {

// Starts up to `wanted` workers running `work`, fewer when the system refuses a thread (a limit of
// address space or processes): the batch then goes on with those that started, or with none, and
// the user learns it once. Each worker gets its number, 0 for the first.
template <class Work>
std::vector<std::jthread> StartWorkers(std::size_t wanted, const Work& work, std::FILE* errors) {
  std::vector<std::jthread> threads;
  threads.reserve(wanted);
  try {
    while (threads.size() < wanted) {
      threads.emplace_back(work, threads.size());
    }
  } catch (const std::system_error& error) {
    std::fputs(("velbrin-cli: " +
                Localized("could not start {0} of {1} workers ({2}); converting with {3}",
                          {std::to_string(wanted - threads.size()), std::to_string(wanted),
                           error.code().message(),
                           threads.empty() ? Localized("the main thread alone")
                                           : std::to_string(threads.size())}) +
                "\n")
                   .c_str(),
               errors);
    std::fflush(errors);
  }
  return threads;
}

}  // namespace velbrin::cli
