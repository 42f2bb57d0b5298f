#include "wav/WriteListeningCopy.h"

namespace velbrin {

std::string FormatListeningCopy(std::span<const std::uint8_t>) { return {}; }

bool WriteListeningCopy(std::span<const std::uint8_t>, std::string_view,
                        const std::filesystem::path&, platform::MessageSink&) {
  return false;
}

}  // namespace velbrin
