// A Windows console has no signals: its requests to end (Ctrl+C, Ctrl+Break, closing the window,
// logging off) come to a handler on a thread of their own, which notes the first and tells the
// console it was taken, so that the program finishes the file it is writing and ends then.
#include <windows.h>

#include <atomic>
#include <cstdio>

#include "platform/EndSignals.h"

namespace velbrin::platform {
namespace {

// What a process ended by Ctrl+C returns to its console (STATUS_CONTROL_C_EXIT).
constexpr UINT kEndedByRequest = 0xC000013A;

std::atomic<bool>& Requested() {
  static std::atomic<bool> requested = false;
  return requested;
}

BOOL WINAPI NoteRequest(DWORD) {
  Requested() = true;
  return TRUE;
}

}  // namespace

void BlockEndSignals() {
  ::SetConsoleCtrlHandler(NoteRequest, TRUE);
}

bool EndSignalPending() {
  return Requested();
}

void EndByPendingSignal() {
  if (!Requested()) {
    return;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  ::ExitProcess(kEndedByRequest);
}

}  // namespace velbrin::platform
