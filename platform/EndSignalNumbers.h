#pragma once

#include <signal.h>

#include <array>

namespace velbrin::platform {

// POSIX only: the signals that ask a program to end (EndSignals.h).
inline constexpr std::array kEndSignals{SIGINT, SIGTERM, SIGHUP};

}  // namespace velbrin::platform
