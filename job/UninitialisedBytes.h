#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <version>

namespace velbrin {

// `count` bytes left uninitialised, so that a large buffer costs only the pages it fills.
inline std::unique_ptr<std::uint8_t[]> UninitialisedBytes(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<std::uint8_t[]>(count);
#else
  // What make_unique_for_overwrite does, for a library without it (the libc++ of Debian's
  // emscripten, for WebAssembly).
  return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[count]);
#endif
}

// A T whose trivially constructed members are left uninitialised, for the same reason.
template <typename T>
std::unique_ptr<T> Uninitialised() {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T>();
#else
  return std::unique_ptr<T>(new T);  // as above, for a library without it
#endif
}

}  // namespace velbrin
