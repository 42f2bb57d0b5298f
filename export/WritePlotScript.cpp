#include "export/WritePlotScript.h"

namespace velbrin {

std::string FormatPlotScript(std::span<const std::uint8_t>) { return {}; }

bool WritePlotScript(std::span<const std::uint8_t>, std::string_view, const std::filesystem::path&,
                     platform::MessageSink&) {
  return false;
}

}  // namespace velbrin
