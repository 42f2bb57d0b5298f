#pragma once

#include <cstddef>
#include <vector>

#include "cli/CliOptions.h"

namespace velbrin::cli {

// The recordings of a batch in two queues, by their index among the arguments: those that may be
// huge (a file over 16 MiB, or one whose size the system does not tell: a pipe, a device,
// standard input), which one worker alone takes unless -j was given, so that the default number
// of workers never holds several such at once (eight 256 MB reads would take gigabytes); and the
// others, which go to whichever worker is free.
struct RecordingQueues {
  std::vector<std::size_t> huge;
  std::vector<std::size_t> other;
};

RecordingQueues QueuesOf(const CliOptions& options);

}  // namespace velbrin::cli
