#include "cli/StartWorkers.h"

#include <string>
#include <system_error>

#include "cli/CliMessageSink.h"
#include "platform/ComposeMessage.h"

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
    const platform::Message workers =
        threads.empty()
            ? platform::MessageText("the main thread alone")
            : platform::Message::Verbatim(platform::VerbatimText{std::to_string(threads.size())});
    CliMessageSink(errors).ShowMessage(
        platform::MessageKind::Warning,
        platform::Compose("could not start {0} of {1} workers ({2}); converting with {3}",
                          {wanted - threads.size(), wanted,
                           platform::MessageArgument::Reason(error.code()), workers}));
  }
  return threads;
}

}  // namespace velbrin::cli
