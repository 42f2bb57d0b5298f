#pragma once

#include <string>
#include <string_view>

namespace velbrin::cli {

// Whether `text` holds a character that moves a terminal's cursor or ends its line: an ASCII
// control (C0 or DEL) in any encoding, and where the text is UTF-8 a C1 control (U+0080 to
// U+009F) or the line and paragraph separators U+2028 and U+2029.
bool HasLineBreakingCharacter(std::string_view text);

// A name (a file's, a folder's) as one printed line may hold it: unchanged when it has no
// character HasLineBreakingCharacter finds, otherwise quoted as coreutils' ls quotes such names
// for a shell, each such character as an escape: "a\nb.wav" shows as 'a'$'\n''b.wav'.
std::string ShownName(std::string_view name);

}  // namespace velbrin::cli
