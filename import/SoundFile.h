#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velbrin {

// How a recording is stored, as libsndfile reports it.
struct SourceFormat {
  int format = 0;  // libsndfile's SF_FORMAT_* container and encoding bits
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  // As the file declares, and the decoded count may differ; nothing when it declares no length
  // (an Ogg stream cut before its last page).
  std::optional<std::int64_t> frames;
};

// A recording held in memory, opened through libsndfile in any format it decodes.
class SoundFile {
 public:
  // Nothing when libsndfile cannot read the bytes. They must outlive the SoundFile.
  static std::optional<SoundFile> Open(std::span<const std::uint8_t> bytes);

  SoundFile(SoundFile&&) noexcept;
  SoundFile& operator=(SoundFile&&) noexcept;
  ~SoundFile();

  const SourceFormat& format() const { return format_; }

  // Decodes the next frames, as many as `mono` holds, each mixed down to the average of its
  // channels, full scale ±1. Returns how many were decoded: 0 at the end, or when decoding
  // failed (see Failed()).
  std::size_t ReadMono(std::span<float> mono);

  // Whether decoding stopped on damaged data, and libsndfile's words for it.
  bool Failed() const;
  std::string ErrorText() const;

 private:
  struct Stream;
  struct Closer {
    void operator()(void* file) const;
  };

  SoundFile(std::unique_ptr<Stream> stream, void* file, const SourceFormat& format);

  std::unique_ptr<Stream> stream_;  // where libsndfile reads from; its address must not change
  std::unique_ptr<void, Closer> file_;
  SourceFormat format_;
  std::vector<float> interleaved_;  // one block of decoded frames
};

}  // namespace velbrin
