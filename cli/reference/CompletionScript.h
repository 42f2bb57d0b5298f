#pragma once

#include <string_view>

#include "Generated.h"

namespace velbrin::reference {

// The bash completion from its template, whose placeholders become lists of the tables:
// @OPTION_WORDS@ every command-line option's names, @NO_COMPLETION@ the options whose value has
// nothing to offer, @CHOICE_CASES@ a case per choice with its names, @OUTPUT_NAMES@ the -t names.
Generated CompletionScript(std::string_view scriptTemplate);

}  // namespace velbrin::reference
