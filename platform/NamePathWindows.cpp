#include "platform/NamePath.h"
#include "platform/WindowsText.h"

namespace velbrin::platform {

std::filesystem::path PathOfName(std::string_view name) {
  return std::filesystem::path(WideFromUtf8(name));
}

}  // namespace velbrin::platform
