#include "wav/ReadResultBytes.h"

#include <algorithm>
#include <concepts>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace velbrin {
namespace {

// Whose error code a result's reason is: the only two categories a reader gives.
enum class ReasonCategory : std::uint8_t { None, Generic, System };

// Numbers little-endian, whatever the host's order; texts and lists by their length first.
class ByteWriter {
 public:
  template <std::integral Number>
  void Put(Number number) {
    const auto bits = static_cast<std::make_unsigned_t<Number>>(number);
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
      bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
  }
  void Put(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
  }
  void Put(const platform::Message& message) { Put(message.Serialized()); }
  std::string Take() && { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads what ByteWriter wrote; once anything is missing, every later read fails too.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  template <std::integral Number>
  bool Take(Number& number) {
    if (!ok_ || bytes_.size() < sizeof(Number)) {
      return ok_ = false;
    }
    std::make_unsigned_t<Number> bits = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
      bits |= static_cast<std::make_unsigned_t<Number>>(
          static_cast<std::make_unsigned_t<Number>>(static_cast<unsigned char>(bytes_[i]))
          << (8 * i));
    }
    number = static_cast<Number>(bits);
    bytes_.remove_prefix(sizeof(Number));
    return true;
  }
  bool Take(std::string_view& text) {
    std::uint32_t size = 0;
    if (!Take(size) || bytes_.size() < size) {
      return ok_ = false;
    }
    text = bytes_.substr(0, size);
    bytes_.remove_prefix(size);
    return true;
  }
  bool Take(std::string& text) {
    std::string_view view;
    if (!Take(view)) {
      return false;
    }
    text.assign(view);
    return true;
  }
  bool Take(platform::Message& message) {
    std::string_view bytes;
    if (!Take(bytes)) {
      return false;
    }
    std::optional<platform::Message> taken = platform::Message::FromSerialized(bytes);
    if (!taken) {
      return ok_ = false;
    }
    message = *std::move(taken);
    return true;
  }
  bool AtEnd() const { return ok_ && bytes_.empty(); }
  std::size_t Left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
  bool ok_ = true;
};

void PutReason(ByteWriter& out, std::error_code reason) {
  const ReasonCategory category = !reason ? ReasonCategory::None
                                  : reason.category() == std::generic_category()
                                      ? ReasonCategory::Generic
                                      : ReasonCategory::System;
  out.Put(static_cast<std::uint8_t>(category));
  out.Put(static_cast<std::int32_t>(reason.value()));
}

bool TakeReason(ByteReader& in, std::error_code& reason) {
  std::uint8_t category = 0;
  std::int32_t value = 0;
  if (!in.Take(category) || !in.Take(value)) {
    return false;
  }
  switch (static_cast<ReasonCategory>(category)) {
    case ReasonCategory::None:
      reason.clear();
      return true;
    case ReasonCategory::Generic:
      reason = std::error_code(value, std::generic_category());
      return true;
    case ReasonCategory::System:
      reason = std::error_code(value, std::system_category());
      return true;
  }
  return false;
}

void PutFormat(ByteWriter& out, const WavFormat& format) {
  out.Put(format.formatTag);
  out.Put(format.channels);
  out.Put(format.sampleRate);
  out.Put(format.byteRate);
  out.Put(format.blockAlign);
  out.Put(format.bitsPerSample);
}

bool TakeFormat(ByteReader& in, WavFormat& format) {
  return in.Take(format.formatTag) && in.Take(format.channels) && in.Take(format.sampleRate) &&
         in.Take(format.byteRate) && in.Take(format.blockAlign) && in.Take(format.bitsPerSample);
}

void PutConversion(ByteWriter& out, const std::optional<SourceConversion>& conversion) {
  out.Put(static_cast<std::uint8_t>(conversion.has_value()));
  if (conversion) {
    out.Put(conversion->source);
    out.Put(conversion->bitsPerSample);
    out.Put(conversion->channels);
    out.Put(conversion->sampleRate);
    out.Put(conversion->clippedSamples);
  }
}

bool TakeConversion(ByteReader& in, std::optional<SourceConversion>& conversion) {
  std::uint8_t present = 0;
  if (!in.Take(present)) {
    return false;
  }
  if (present == 0) {
    conversion.reset();
    return true;
  }
  SourceConversion& taken = conversion.emplace();
  return in.Take(taken.source) && in.Take(taken.bitsPerSample) && in.Take(taken.channels) &&
         in.Take(taken.sampleRate) && in.Take(taken.clippedSamples);
}

void PutLoop(ByteWriter& out, const std::optional<SampleLoop>& loop) {
  out.Put(static_cast<std::uint8_t>(loop.has_value()));
  if (loop) {
    out.Put(loop->start);
    out.Put(loop->end);
  }
}

bool TakeLoop(ByteReader& in, std::optional<SampleLoop>& loop) {
  std::uint8_t present = 0;
  if (!in.Take(present)) {
    return false;
  }
  if (present == 0) {
    loop.reset();
    return true;
  }
  SampleLoop& taken = loop.emplace();
  return in.Take(taken.start) && in.Take(taken.end);
}

void PutOptionalMessage(ByteWriter& out, const std::optional<platform::Message>& message) {
  out.Put(static_cast<std::uint8_t>(message.has_value()));
  if (message) {
    out.Put(*message);
  }
}

bool TakeOptionalMessage(ByteReader& in, std::optional<platform::Message>& message) {
  std::uint8_t present = 0;
  if (!in.Take(present)) {
    return false;
  }
  if (present == 0) {
    message.reset();
    return true;
  }
  return in.Take(message.emplace());
}

void PutMessages(ByteWriter& out, const std::vector<platform::Message>& messages) {
  out.Put(static_cast<std::uint32_t>(messages.size()));
  for (const platform::Message& message : messages) {
    out.Put(message);
  }
}

bool TakeMessages(ByteReader& in, std::vector<platform::Message>& messages) {
  std::uint32_t count = 0;
  // Each takes at least its length: a count past that is no result's, however large.
  if (!in.Take(count) || count > in.Left() / sizeof(std::uint32_t)) {
    return false;
  }
  messages.assign(count, {});
  return std::all_of(messages.begin(), messages.end(),
                     [&in](platform::Message& message) { return in.Take(message); });
}

// std::bit_cast, which the libc++ of Debian's emscripten lacks.
std::uint32_t BitsOf(float level) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &level, sizeof bits);
  return bits;
}

float FloatOf(std::uint32_t bits) {
  float level = 0;
  std::memcpy(&level, &bits, sizeof level);
  return level;
}

void PutLevels(ByteWriter& out, const std::vector<float>& levels) {
  out.Put(static_cast<std::uint32_t>(levels.size()));
  for (float level : levels) {
    out.Put(BitsOf(level));
  }
}

// No more levels than samples: one per sample, or none.
bool TakeLevels(ByteReader& in, std::vector<float>& levels, std::size_t most) {
  std::uint32_t count = 0;
  if (!in.Take(count) || count > most) {
    return false;
  }
  levels.resize(count);
  for (float& level : levels) {
    std::uint32_t bits = 0;
    if (!in.Take(bits)) {
      return false;
    }
    level = FloatOf(bits);
  }
  return true;
}

bool TakeSamples(ByteReader& in, std::span<std::uint8_t> samples, std::uint32_t count) {
  std::string_view bytes;
  if (!in.Take(bytes) || bytes.size() != count || count > samples.size()) {
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), samples.begin());
  return true;
}

}  // namespace

std::string SerializeReadResult(const WavReadResult& read, std::span<const std::uint8_t> samples) {
  ByteWriter out;
  out.Put(kReadResultBytesVersion);
  out.Put(static_cast<std::int32_t>(read.error));
  out.Put(read.message);
  PutReason(out, read.reason);
  out.Put(read.sampleCount);
  PutFormat(out, read.format);
  PutMessages(out, read.warnings);
  PutConversion(out, read.conversion);
  PutLoop(out, read.loop);
  PutOptionalMessage(out, read.loopProblem);
  PutLevels(out, read.levels);
  const std::span<const std::uint8_t> kept =
      samples.first(std::min<std::size_t>(read.ok() ? read.sampleCount : 0, samples.size()));
  out.Put(std::string_view(reinterpret_cast<const char*>(kept.data()), kept.size()));
  return std::move(out).Take();
}

std::optional<WavReadResult> DeserializeReadResult(std::string_view bytes,
                                                   std::span<std::uint8_t> samples) {
  ByteReader in(bytes);
  std::uint32_t version = 0;
  if (!in.Take(version) || version != kReadResultBytesVersion) {
    return std::nullopt;
  }
  WavReadResult read;
  std::int32_t error = 0;
  const bool taken = in.Take(error) && in.Take(read.message) && TakeReason(in, read.reason) &&
                     in.Take(read.sampleCount) && TakeFormat(in, read.format) &&
                     TakeMessages(in, read.warnings) && TakeConversion(in, read.conversion) &&
                     TakeLoop(in, read.loop) && TakeOptionalMessage(in, read.loopProblem) &&
                     TakeLevels(in, read.levels, samples.size());
  read.error = static_cast<WavError>(error);
  if (!taken || !TakeSamples(in, samples, read.ok() ? read.sampleCount : 0) || !in.AtEnd()) {
    return std::nullopt;
  }
  return read;
}

}  // namespace velbrin
