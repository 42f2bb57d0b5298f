#pragma once

#include <string_view>

namespace velbrin {

// Whether `name` can stand as a C identifier: ASCII letters, digits and '_', no leading digit,
// not a keyword.
bool IsCIdentifier(std::string_view name);

}  // namespace velbrin
