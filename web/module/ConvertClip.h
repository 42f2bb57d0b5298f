#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Recording.h"
#include "StoredOutputs.h"
#include "job/RunOutcome.h"
#include "job/RunSettings.h"

namespace velbrin::web {

// One clip's conversion as the page asks for it: the command line's settings, the recording's
// bytes in place of its path.
struct ConvertRequest {
  Recording recording;
  RunSettings settings;  // wavPath and outputFolder are the module's
};

struct ConvertResult {
  RunOutcome outcome;
  std::vector<platform::Message> errors;  // as the run reported them
  std::vector<OutputFileBytes> files;     // the outputs written, in the order written
};

// Runs the conversion the command line would run for the same settings and date, on the
// recording's bytes, and returns what it wrote: the same names and bytes.
ConvertResult ConvertClip(const ConvertRequest& request);

}  // namespace velbrin::web
