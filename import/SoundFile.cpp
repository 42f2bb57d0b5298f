#include "import/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "import/OggHeaders.h"

namespace velbrin {
namespace {

// Frames decoded at a time: small enough to stay in the cache, large enough to keep the calls few.
constexpr std::size_t kBlockFrames = 4096;

SNDFILE* Handle(void* file) {
  return static_cast<SNDFILE*>(file);
}

// Each frame of `interleaved` becomes the average of its channels.
void MixDown(std::span<const float> interleaved, std::size_t channels, std::span<float> mono) {
  const float scale = 1.0F / static_cast<float>(channels);
  for (std::size_t frame = 0, first = 0; first < interleaved.size(); ++frame, first += channels) {
    float sum = interleaved[first];
    for (std::size_t channel = 1; channel < channels; ++channel) {
      sum += interleaved[first + channel];
    }
    mono[frame] = sum * scale;
  }
}

template <std::size_t kChannels>
void MixDown(std::span<const float> interleaved, std::span<float> mono) {
  MixDown(interleaved, kChannels, mono);
}

}  // namespace

// The read position in the bytes, for libsndfile's virtual I/O.
struct SoundFile::Stream {
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;

  static Stream& Of(void* user) { return *static_cast<Stream*>(user); }

  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }

  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    Stream& stream = Of(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? stream.position : Length(user);
    stream.position = std::clamp<sf_count_t>(base + offset, 0, Length(user));
    return stream.position;
  }

  static sf_count_t Read(void* destination, sf_count_t count, void* user) {
    Stream& stream = Of(user);
    sf_count_t available = std::clamp<sf_count_t>(count, 0, Length(user) - stream.position);
    std::memcpy(destination, stream.bytes.data() + stream.position,
                static_cast<std::size_t>(available));
    stream.position += available;
    return available;
  }

  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

  static sf_count_t Tell(void* user) { return Of(user).position; }
};

void SoundFile::Closer::operator()(void* file) const {
  sf_close(Handle(file));
}

SoundFile::SoundFile(std::unique_ptr<Stream> stream, void* file, const SourceFormat& format)
    : stream_(std::move(stream)),
      file_(file),
      format_(format),
      interleaved_(kBlockFrames * format.channels) {}

SoundFile::SoundFile(SoundFile&&) noexcept = default;
SoundFile& SoundFile::operator=(SoundFile&&) noexcept = default;
SoundFile::~SoundFile() = default;

std::optional<SoundFile> SoundFile::Open(std::span<const std::uint8_t> bytes) {
  if (IsOggStream(bytes) && !HasWholeOggHeaders(bytes)) {
    return std::nullopt;  // libsndfile would leak on it (see OggHeaders.h)
  }
  auto stream = std::make_unique<Stream>(Stream{bytes});
  SF_VIRTUAL_IO io{Stream::Length, Stream::Seek, Stream::Read, Stream::Write, Stream::Tell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, stream.get());
  if (file == nullptr) {
    return std::nullopt;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    return std::nullopt;
  }
  // libsndfile's stand-in for a length it could not find.
  const std::optional<std::int64_t> frames =
      info.frames == SF_COUNT_MAX ? std::nullopt : std::optional<std::int64_t>(info.frames);
  return SoundFile(std::move(stream), file,
                   {info.format, static_cast<std::uint32_t>(info.channels),
                    static_cast<std::uint32_t>(info.samplerate), frames});
}

std::size_t SoundFile::ReadMono(std::span<float> mono) {
  const std::size_t channels = format_.channels;
  const auto wanted = static_cast<sf_count_t>(std::min(mono.size(), kBlockFrames));
  const sf_count_t got = sf_readf_float(Handle(file_.get()), interleaved_.data(), wanted);
  if (got <= 0) {
    return 0;
  }
  const auto frames = static_cast<std::size_t>(got);
  const std::span<const float> decoded(interleaved_.data(), frames * channels);
  if (channels == 1) {
    std::copy(decoded.begin(), decoded.end(), mono.begin());
  } else if (channels == 2) {
    MixDown<2>(decoded, mono);  // the common case, in a loop the compiler can vectorise
  } else {
    MixDown(decoded, channels, mono);
  }
  return frames;
}

bool SoundFile::Failed() const {
  return sf_error(Handle(file_.get())) != SF_ERR_NO_ERROR;
}

std::string SoundFile::ErrorText() const {
  return sf_strerror(Handle(file_.get()));
}

}  // namespace velbrin
