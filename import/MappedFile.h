#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace velbrin {

// A regular file's bytes, mapped read-only for as long as the object lives: one look at the file
// serves both the WAV reader and libsndfile, without copying it.
class MappedFile {
 public:
  // Nothing when the path is not a regular file that can be opened and mapped.
  static std::optional<MappedFile> Open(const std::filesystem::path& path);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data_ = nullptr;  // null for an empty file, which has nothing to map
  std::size_t size_ = 0;
};

}  // namespace velbrin
