#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velbrin::cli {

// The columns a UTF-8 text takes on a terminal: two for each wide (CJK) character, one for others.
std::size_t DisplayWidth(std::string_view utf8);

// UTF-8 text broken into lines of at most `width` columns: at spaces, which the break replaces,
// between wide characters, which Chinese breaks between, and after the commas of a list without
// spaces; never before closing punctuation. A word longer than the width keeps its own line. The
// text's own line breaks stay. `indent` columns of spaces begin every line but the first.
std::string WrapText(std::string_view utf8, std::size_t width, std::size_t indent = 0);

}  // namespace velbrin::cli
