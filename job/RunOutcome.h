#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velbrin {

enum class RunStatus {
  Completed,         // read and coded; see `outputs` for what was written
  SettingsRejected,  // nothing was read
  InputRejected,     // the recording could not be used; nothing was written
};

struct OutputResult {
  std::filesystem::path file;
  bool written = false;
};

// What one run did, for the front ends: the dialog shows `message`, the command line its summary.
struct RunOutcome {
  RunStatus status = RunStatus::Completed;
  std::string message;                // GBK: the error, or the completion message
  std::vector<std::string> warnings;  // GBK: shown with the completion message
  std::vector<std::string> notes;     // GBK: what the input's reader did (a conversion, say)
  std::uint32_t sampleCount = 0;
  double signalToNoiseDb = 0;         // decoded samples against the input; +inf when equal
  std::vector<OutputResult> outputs;  // in the order written

  bool AllWritten() const {
    for (const OutputResult& output : outputs) {
      if (!output.written) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace velbrin
