#pragma once

#include <string_view>

#include "Generated.h"

namespace velbrin::reference {

// The manual page from its template: the OPTIONS section gets an item per command-line option of
// job/Options.h, in the table's order, its head made from the row. The template's section holds
// the items' bodies, each after a line `.\" --long-name`; an option without one is described by
// its help text. Within a body, `.\" generated: outputs` and `.\" generated: default outputs`
// become the lists of job/Outputs.h.
Generated ManualPage(std::string_view pageTemplate);

}  // namespace velbrin::reference
