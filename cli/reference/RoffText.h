#pragma once

#include <string>
#include <string_view>

namespace velbrin::reference {

// `text` as roff prints it: a backslash and a dash escaped ("--name" -> "\-\-name").
std::string RoffWord(std::string_view text);

// `text` as a line of running text: its words escaped, and a leading '.' or '\'' kept from being
// read as a request.
std::string RoffLine(std::string_view text);

}  // namespace velbrin::reference
