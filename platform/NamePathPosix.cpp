#include "platform/NamePath.h"

namespace velbrin::platform {

std::filesystem::path PathOfName(std::string_view name) {
  return std::filesystem::path(name);
}

}  // namespace velbrin::platform
