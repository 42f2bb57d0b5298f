#pragma once

#include <thread>
#include <utility>
#include <version>

namespace velbrin {

// Whether work may go on in a thread of its own: the WebAssembly build runs without threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHostRunsThreads = false;
#else
inline constexpr bool kHostRunsThreads = true;
#endif

#if defined(__cpp_lib_jthread)
using JoiningThread = std::jthread;
#else
// A standard library without std::jthread (the libc++ of Debian's emscripten, for WebAssembly): a
// std::thread joined when it goes out of scope, which is all the search asks of one.
class JoiningThread {
 public:
  template <class Function, class... Arguments>
  explicit JoiningThread(Function&& function, Arguments&&... arguments)
      : thread_(std::forward<Function>(function), std::forward<Arguments>(arguments)...) {}
  JoiningThread(JoiningThread&&) noexcept = default;
  JoiningThread& operator=(JoiningThread&&) = delete;
  ~JoiningThread() {
    if (thread_.joinable()) {
      thread_.join();
    }
  }

 private:
  std::thread thread_;
};
#endif

}  // namespace velbrin
