#pragma once

#include "job/MakeSoundBank.h"
#include "platform/Message.h"

namespace velbrin {

// Why MakeSoundBank wrote nothing: that a recording could not be used, the sizes of a bank over
// its budget or its flash size, or its pieces past what its tables number; empty when it
// completed.
platform::Message BankRefusalMessage(const BankSettings& settings, const BankOutcome& outcome);

}  // namespace velbrin
