#pragma once

#include <ctime>

namespace velbrin::platform {

// The time now on the user's clock, broken down as the C library does.
std::tm LocalTimeNow();

}  // namespace velbrin::platform
