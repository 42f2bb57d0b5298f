#include "export/WriteHeaderFile.h"

namespace velbrin {

std::string FormatHeaderFile(std::span<const std::uint8_t>, std::string_view, const ConversionRun&,
                             const platform::ClockReading&) {
  return {};
}

bool WriteHeaderFile(std::span<const std::uint8_t>, std::string_view, const std::filesystem::path&,
                     platform::MessageSink&) {
  return false;
}

}  // namespace velbrin
