#include "cli/RecordingQueues.h"

#include <cstdint>
#include <optional>

#include "cli/StandardInput.h"
#include "platform/FileSize.h"

namespace velbrin::cli {
namespace {

// Past this, a recording may be one the reader holds at up to kLargestRecordingFile, with the
// importer's buffers beside it.
constexpr std::uintmax_t kHugeRecording = std::uintmax_t{16} * 1024 * 1024;

bool MayBeHuge(const std::filesystem::path& wavPath) {
  constexpr int kStandardInput = 0;
  const std::optional<platform::FileSize> size = IsStandardInput(wavPath)
                                                     ? platform::SizeOfDescriptor(kStandardInput)
                                                     : platform::SizeOfPath(wavPath);
  if (!size) {
    return false;  // it cannot be read either, and is refused at once
  }
  return !size->regular || size->bytes > kHugeRecording;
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
