#pragma once

#include <functional>
#include <stop_token>
#include <thread>

namespace velbrin::platform {

// The end signals (platform/EndSignals.h) taken as they come, by a thread of their own: it asks the
// work to stop, the work finishes the file it is writing and writes no more, and the program then
// ends by the same signal, as a shell expects of it. For a program with an event loop to wake; one
// that only writes files asks EndSignalPending between them and starts no thread.
class EndSignalWatcher {
 public:
  // Blocks the signals in the calling thread; threads it starts afterwards inherit the mask. Call
  // it first thing in main, before any thread exists.
  static void BlockEndSignals();

  // Starts watching; on the first signal requests a stop on `stop` and calls `onSignal` (from the
  // watcher's thread).
  explicit EndSignalWatcher(std::stop_source stop, std::function<void()> onSignal = {});
  EndSignalWatcher(const EndSignalWatcher&) = delete;
  EndSignalWatcher& operator=(const EndSignalWatcher&) = delete;
  ~EndSignalWatcher();

  // Stops watching; when a signal came, ends the process by it with its default action (and
  // does not return). Standard output and error are flushed first.
  void EndIfSignalled();

 private:
  void Finish();

  std::stop_source stop_;
  std::function<void()> onSignal_;
  int received_ = 0;  // written by the watcher, read after it has been joined
  std::jthread watcher_;
};

}  // namespace velbrin::platform
