#pragma once

#include <string>
#include <string_view>

#include "job/OutputNames.h"

namespace velbrin::cli {

// The outputs a run writes when -t is not given (the dialog's defaults), as a -t list.
std::string DefaultOutputList();

}  // namespace velbrin::cli
