#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace velbrin {

// Leaves the elements that a resize adds uninitialised: the file's bytes are read over them at
// once, and zeroing them first would touch every page of a fresh allocation an extra time, which
// costs more than the read itself.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    std::construct_at(place, std::forward<Args>(args)...);
  }
};

using FileBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// A file's bytes, read into memory once, so that the WAV reader and libsndfile both look at the
// same copy. Unlike a mapping, the copy stays valid when another program shrinks or rewrites the
// file meanwhile. Reads no more than `limit` bytes and one more, so that the caller can tell a
// file too large to be a clip without reading all of it. Nothing when the path cannot be opened
// or read (a missing file, a folder, no permission).
std::optional<FileBytes> ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

}  // namespace velbrin
