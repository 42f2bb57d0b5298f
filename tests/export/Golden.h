#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/LocalTime.h"
#include "tests/support/TempDir.h"

namespace velbrin::testing {

// The clock of the golden headers, 2008-03-07 14:05, and the same time as a SOURCE_DATE_EPOCH.
inline constexpr platform::ClockReading kExampleClock{2008, 3, 7, 14, 5};
inline constexpr const char* kExampleEpoch = "1204898700";
inline constexpr platform::HeaderDate kExampleDate{1204898700};

// The expected output of one writer call, from golden/ (see its README for the cases).
inline std::string ReadGolden(std::string_view name) {
  return ReadFile(std::filesystem::path(VELBRIN_GOLDEN_DIR) / name);
}

}  // namespace velbrin::testing
