#pragma once

#include <cstdio>
#include <string>

namespace velbrin::testing {

// Everything written to `file` so far (a std::tmpfile, say), read from its start.
inline std::string StreamContents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text.push_back(static_cast<char>(c));
  }
  return text;
}

}  // namespace velbrin::testing
