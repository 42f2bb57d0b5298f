#include "platform/EndSignalWatcher.h"

#include "platform/EndSignalNumbers.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <cstdio>

namespace velbrin::platform {
namespace {

// Wakes the watcher when the program ends without a signal. Blocked like the others, so it never
// reaches a thread of the program.
constexpr int kWakeSignal = SIGUSR1;

sigset_t WatchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndSignals) {
    sigaddset(&set, signal);
  }
  sigaddset(&set, kWakeSignal);
  return set;
}

bool IsEndSignal(int signal) {
  for (int end : kEndSignals) {
    if (signal == end) {
      return true;
    }
  }
  return false;
}

}  // namespace

void EndSignalWatcher::BlockEndSignals() {
  const sigset_t set = WatchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

EndSignalWatcher::EndSignalWatcher(std::stop_source stop, std::function<void()> onSignal)
    : stop_(std::move(stop)), onSignal_(std::move(onSignal)) {
  // The watcher is born with the signals blocked, as sigwait needs, whatever its creator blocks.
  const sigset_t watched = WatchedSignals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &watched, &previous);
  watcher_ = std::jthread([this](std::stop_token done) {
    const sigset_t set = WatchedSignals();
    while (!done.stop_requested()) {
      int signal = 0;
      if (sigwait(&set, &signal) != 0 || !IsEndSignal(signal)) {
        continue;
      }
      received_ = signal;
      stop_.request_stop();
      if (onSignal_) {
        onSignal_();
      }
      return;
    }
  });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

EndSignalWatcher::~EndSignalWatcher() {
  Finish();
}

void EndSignalWatcher::Finish() {
  if (!watcher_.joinable()) {
    return;
  }
  watcher_.request_stop();
  // A watcher that already took its signal has returned; a signal to a finished thread is an
  // error that changes nothing.
  pthread_kill(watcher_.native_handle(), kWakeSignal);
  watcher_.join();
}

void EndSignalWatcher::EndIfSignalled() {
  Finish();
  if (received_ == 0) {
    return;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  signal(received_, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, received_);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(received_);
}

}  // namespace velbrin::platform
