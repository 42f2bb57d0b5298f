#pragma once

#include <string>

namespace velbrin::reference {

// A generated file's text, or why it could not be made (then `text` is empty).
struct Generated {
  std::string text;
  std::string error;
};

}  // namespace velbrin::reference
