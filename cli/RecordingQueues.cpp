#include "cli/RecordingQueues.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "cli/StandardInput.h"

namespace velbrin::cli {
namespace {

// Past this, a recording may be one the reader holds at up to kLargestRecordingFile, with the
// importer's buffers beside it.
constexpr std::uintmax_t kHugeRecording = std::uintmax_t{16} * 1024 * 1024;

bool MayBeHuge(const std::filesystem::path& wavPath) {
  struct stat status {};
  const int found =
      IsStandardInput(wavPath) ? ::fstat(STDIN_FILENO, &status) : ::stat(wavPath.c_str(), &status);
  if (found != 0) {
    return false;  // it cannot be read either, and is refused at once
  }
  return !S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > kHugeRecording;
}

}  // namespace

RecordingQueues QueuesOf(const CliOptions& options) {
  RecordingQueues queues;
  for (std::size_t i = 0; i < options.wavPaths.size(); ++i) {
    const bool huge = !options.jobsChosen && MayBeHuge(options.wavPaths[i]);
    (huge ? queues.huge : queues.other).push_back(i);
  }
  return queues;
}

}  // namespace velbrin::cli
