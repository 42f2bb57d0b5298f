#pragma once

#include "job/MakeSoundBank.h"
#include "platform/Message.h"

namespace velbrin {

// Why MakeSoundBank wrote nothing: that a recording could not be used, or the sizes of a bank over
// its budget or its flash size; empty when it completed.
platform::Message BankRefusalMessage(const BankSettings& settings, const BankOutcome& outcome);

}  // namespace velbrin
