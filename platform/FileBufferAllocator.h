#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/LargeBuffer.h"

namespace velbrin::platform {

// The allocator of the buffer a recording is read into. Reading a file into fresh memory costs
// little for the copy and much for the pages: each new 4 KiB page is a fault that the kernel
// must zero and account. So:
// - a large buffer is placed on 2 MiB boundaries and offered to the kernel for transparent huge
//   pages, which map it with a few faults instead of hundreds;
// - the elements a resize adds are left uninitialised, since the file's bytes are read over them
//   at once and zeroing them first would touch every page an extra time.
template <class T>
struct FileBufferAllocator {
  using value_type = T;

  static constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;
  // Below this a huge page would mostly stay unused; the usual allocation serves.
  static constexpr std::size_t kLeastForHugePages = kHugePage / 2;

  FileBufferAllocator() = default;
  template <class U>
  explicit FileBufferAllocator(const FileBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    const std::size_t size = count * sizeof(T);
    if (size < kLeastForHugePages) {
      return std::allocator<T>().allocate(count);
    }
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = AllocateLargeBuffer(kHugePage, rounded);
    if (memory == nullptr) {
      throw std::bad_alloc();
    }
    return static_cast<T*>(memory);
  }

  void deallocate(T* memory, std::size_t count) noexcept {
    if (count * sizeof(T) < kLeastForHugePages) {
      std::allocator<T>().deallocate(memory, count);
    } else {
      FreeLargeBuffer(memory);
    }
  }

  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    std::construct_at(place, std::forward<Args>(args)...);
  }

  friend bool operator==(const FileBufferAllocator&, const FileBufferAllocator&) = default;
};

using FileBytes = std::vector<std::uint8_t, FileBufferAllocator<std::uint8_t>>;

}  // namespace velbrin::platform
