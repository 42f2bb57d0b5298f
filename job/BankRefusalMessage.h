#pragma once

#include <string>

#include "job/MakeSoundBank.h"

namespace velbrin {

// Why MakeSoundBank wrote nothing, as a message of the core (GBK): that a recording could not be
// used, or the sizes of a bank over its budget or its flash size; empty when it completed.
std::string BankRefusalMessage(const BankSettings& settings, const BankOutcome& outcome);

}  // namespace velbrin
