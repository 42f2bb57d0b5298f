#pragma once

#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#endif

namespace velbrin {

#if defined(__cpp_lib_jthread)
using StopToken = std::stop_token;
#else
// A standard library without std::stop_token (the libc++ of Debian's emscripten, for WebAssembly)
// runs each run on the thread that asked for it, so nothing can ask it to stop part-way.
class StopToken {
 public:
  bool stop_requested() const noexcept { return false; }
};
#endif

}  // namespace velbrin
