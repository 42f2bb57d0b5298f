#include "RoffText.h"

namespace velbrin::reference {

std::string RoffWord(std::string_view text) {
  std::string word;
  for (char c : text) {
    if (c == '\\') {
      word += "\\e";
    } else if (c == '-') {
      word += "\\-";
    } else {
      word += c;
    }
  }
  return word;
}

std::string RoffLine(std::string_view text) {
  std::string line = RoffWord(text);
  if (line.starts_with('.') || line.starts_with('\'')) {
    line.insert(0, "\\&");
  }
  return line;
}

}  // namespace velbrin::reference
