#include "cli/StartWorkers.h"

#include <string>
#include <system_error>

#include "cli/ConsoleText.h"

namespace velbrin::cli {

std::vector<JoiningThread> StartWorkers(std::size_t wanted,
                                        const std::function<void(std::size_t)>& work,
                                        std::FILE* errors) {
  std::vector<JoiningThread> threads;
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
