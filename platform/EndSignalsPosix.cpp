#include "platform/EndSignals.h"

#include "platform/EndSignalNumbers.h"

#include <cstdio>

namespace velbrin::platform {
namespace {

// Blocked signals stay pending even when ignored, so the disposition is asked separately.
bool Ignored(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

// The first end signal waiting for the process, or 0.
int PendingEndSignal() {
  sigset_t pending;
  if (sigpending(&pending) != 0) {
    return 0;
  }
  for (int signal : kEndSignals) {
    if (sigismember(&pending, signal) == 1 && !Ignored(signal)) {
      return signal;
    }
  }
  return 0;
}

}  // namespace

void BlockEndSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndSignals) {
    sigaddset(&set, signal);
  }
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool EndSignalPending() {
  return PendingEndSignal() != 0;
}

void EndByPendingSignal() {
  const int signal = PendingEndSignal();
  if (signal == 0) {
    return;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // Delivered before this returns, with the default action: the process ends.
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace velbrin::platform
