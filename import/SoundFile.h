#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velbrin {

// How a recording is stored, as libsndfile reports it.
struct SourceFormat {
  int format = 0;  // libsndfile's SF_FORMAT_* container and encoding bits
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::int64_t frames = 0;  // as the file declares; the decoded count may differ
};

// A recording opened for reading through libsndfile, in any format it decodes.
class SoundFile {
 public:
  // Nothing when libsndfile cannot read the file.
  static std::optional<SoundFile> Open(const std::filesystem::path& path);

  const SourceFormat& format() const { return format_; }

  // Decodes frames to the end, at most `maxFrames` of them, and mixes each down to the average of
  // its channels; full scale is ±1. Nothing when decoding fails part way.
  std::optional<std::vector<float>> ReadMono(std::size_t maxFrames);

  // libsndfile's words for the last failure.
  std::string ErrorText() const;

 private:
  struct Closer {
    void operator()(void* file) const;
  };

  SoundFile(void* file, const SourceFormat& format) : file_(file), format_(format) {}

  std::unique_ptr<void, Closer> file_;
  SourceFormat format_;
};

}  // namespace velbrin
