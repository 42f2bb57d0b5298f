#include "tests/firmware/FirmwareClip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <string>

#include "job/RunConversion.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::testing {
namespace {

constexpr double kSampleRate = 8000;
constexpr double kSweepStartHz = 100;
constexpr double kSweepEndHz = 3500;
constexpr double kSweepAmplitude = 90;
constexpr int kNoiseSpan = 13;  // noise of -6..6
constexpr std::size_t kSquareHalfPeriod = 10;

// The number written right after the first `marker` in `text`.
std::optional<unsigned long> NumberAfter(std::string_view text, std::string_view marker, int base) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  const char* begin = text.data() + at + marker.size();
  unsigned long value = 0;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, base);
  if (error != std::errc() || end == begin) {
    return std::nullopt;
  }
  return value;
}

std::uint8_t ToSample(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

std::vector<std::uint8_t> SynthesiseClip(std::size_t count) {
  const std::size_t sweepEnd = count - count / 5;
  std::minstd_rand noise(2008);
  std::vector<std::uint8_t> samples;
  samples.reserve(count);
  double phase = 0;
  for (std::size_t i = 0; i < sweepEnd; ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(sweepEnd);
    phase += 2 * std::numbers::pi * (kSweepStartHz + (kSweepEndHz - kSweepStartHz) * progress) /
             kSampleRate;
    const int jitter = static_cast<int>(noise() % kNoiseSpan) - kNoiseSpan / 2;
    samples.push_back(ToSample(128 + kSweepAmplitude * std::sin(phase) + jitter));
  }
  for (std::size_t i = sweepEnd; i < count; ++i) {
    samples.push_back((i / kSquareHalfPeriod) % 2 == 0 ? 255 : 0);
  }
  return samples;
}

std::vector<float> InterpolatedLevels(std::span<const float> levels, std::uint32_t rate) {
  std::vector<float> lowered;
  const double length = static_cast<double>(levels.size());
  for (std::size_t i = 0; static_cast<double>(i) * kSampleRate < length * rate; ++i) {
    const double at = static_cast<double>(i) * kSampleRate / rate;
    const auto before = static_cast<std::size_t>(at);
    const std::size_t after = std::min(before + 1, levels.size() - 1);
    const double fraction = at - static_cast<double>(before);
    lowered.push_back(
        static_cast<float>(levels[before] * (1 - fraction) + levels[after] * fraction));
  }
  return lowered;
}

RunOutcome ExportClip(const std::filesystem::path& folder, RatioMode ratio, bool debug,
                      const std::vector<std::uint8_t>& samples, Encoder encoder,
                      PostFilterChoice filter, CodingRate rate) {
  const std::filesystem::path wav = folder / "clip.wav";
  WriteFile(wav, PlainWav(samples));
  RunSettings settings;
  settings.wavPath = wav;
  settings.baseName = platform::FileText::Gbk(std::string(kClipName));
  settings.outputFolder = folder;
  settings.ratio = ratio;
  settings.debug = debug;
  settings.encoder = encoder;
  settings.filter = filter;
  settings.rate = rate;
  settings.outputs = OutputSet::All();
  RecordingSink sink;
  return RunConversion(settings, sink, ReadWavSamples, {}, InterpolatedLevels);
}

std::optional<HeaderArray> ReadHeaderArray(const std::filesystem::path& folder,
                                           std::string_view name) {
  const std::string text = ReadFile(folder / (std::string(name) + ".h"));
  const std::string id(name);
  const auto size = NumberAfter(text, "#define size_" + id + "  ", 10);
  const auto valpred = NumberAfter(text, "#define valpred_" + id + "  0x", 16);
  const std::string opening = "unsigned char " + id + "[]={";
  const std::size_t begin = text.find(opening);
  const std::size_t end = text.find("};", begin);
  if (!size || !valpred || begin == std::string::npos || end == std::string::npos) {
    return std::nullopt;
  }
  HeaderArray header;
  header.sizeDefine = static_cast<std::uint32_t>(*size);
  header.valpredDefine = static_cast<std::uint8_t>(*valpred);
  if (const auto filter = NumberAfter(text, "#define postfilter_" + id + "  ", 10)) {
    header.postFilterDefine = static_cast<std::uint8_t>(*filter);
  }
  if (const auto rate = NumberAfter(text, "#define rate_" + id + "  ", 10)) {
    header.rateDefine = static_cast<std::uint32_t>(*rate);
  }
  const std::string_view body = std::string_view(text).substr(begin, end - begin);
  for (std::size_t at = body.find("0x"); at != std::string_view::npos;
       at = body.find("0x", at + 1)) {
    const auto value = NumberAfter(body.substr(at, 4), "0x", 16);
    if (!value) {
      return std::nullopt;
    }
    header.values.push_back(static_cast<std::uint8_t>(*value));
  }
  return header;
}

}  // namespace velbrin::testing
