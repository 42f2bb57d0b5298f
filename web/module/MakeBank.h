#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ConvertClip.h"
#include "Recording.h"
#include "job/MakeSoundBank.h"
#include "platform/Message.h"

namespace velbrin::web {

struct BankRequest {
  std::vector<Recording> clips;  // each named by its file name, whose title gives its tag
  BankSettings settings;         // wavPaths and outputFolder are the module's
};

struct BankResult {
  BankOutcome outcome;
  // As the run reported them, each recording's that could not be used, why nothing was written.
  std::vector<platform::Message> errors;
  std::vector<OutputFileBytes> files;
};

// Makes the bank the command line's --bank makes of the same recordings and settings, whose names
// PrepareRun has checked.
BankResult MakeBank(const BankRequest& request);

}  // namespace velbrin::web
