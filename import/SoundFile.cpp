#include "import/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <span>

namespace velbrin {
namespace {

constexpr sf_count_t kBlockFrames = 4096;

SNDFILE* Handle(void* file) {
  return static_cast<SNDFILE*>(file);
}

void MixDown(std::span<const float> interleaved, std::size_t channels, std::vector<float>& mono) {
  const float scale = 1.0F / static_cast<float>(channels);
  for (std::size_t frame = 0; frame + channels <= interleaved.size(); frame += channels) {
    float sum = 0;
    for (std::size_t channel = 0; channel < channels; ++channel) {
      sum += interleaved[frame + channel];
    }
    mono.push_back(sum * scale);
  }
}

}  // namespace

void SoundFile::Closer::operator()(void* file) const {
  sf_close(static_cast<SNDFILE*>(file));
}

std::optional<SoundFile> SoundFile::Open(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    return std::nullopt;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    return std::nullopt;
  }
  return SoundFile(file, {info.format, static_cast<std::uint32_t>(info.channels),
                          static_cast<std::uint32_t>(info.samplerate), info.frames});
}

std::optional<std::vector<float>> SoundFile::ReadMono(std::size_t maxFrames) {
  const auto channels = static_cast<std::size_t>(format_.channels);
  std::vector<float> mono;
  mono.reserve(
      std::min(maxFrames, static_cast<std::size_t>(std::max<std::int64_t>(format_.frames, 0))));
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * channels);
  while (mono.size() < maxFrames) {
    sf_count_t wanted =
        std::min<sf_count_t>(kBlockFrames, static_cast<sf_count_t>(maxFrames - mono.size()));
    sf_count_t got = sf_readf_float(Handle(file_.get()), block.data(), wanted);
    if (got <= 0) {
      break;
    }
    MixDown(std::span(block).first(static_cast<std::size_t>(got) * channels), channels, mono);
  }
  if (sf_error(Handle(file_.get())) != SF_ERR_NO_ERROR) {
    return std::nullopt;
  }
  return mono;
}

std::string SoundFile::ErrorText() const {
  return sf_strerror(Handle(file_.get()));
}

}  // namespace velbrin
