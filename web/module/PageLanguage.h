#pragma once

#include <string_view>

namespace velbrin::web {

// Makes the module's messages come in the page's language ("en" or "zh_CN"), from the catalogues
// built into it (the command line's, under /locale).
void UsePageLanguage(std::string_view language);

}  // namespace velbrin::web
