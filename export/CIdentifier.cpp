#include "export/CIdentifier.h"

namespace velbrin {
namespace {

bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

bool IsCIdentifier(std::string_view name) {
  if (name.empty() || !IsIdentifierStart(name.front())) {
    return false;
  }
  for (char c : name) {
    if (!IsIdentifierChar(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace velbrin
