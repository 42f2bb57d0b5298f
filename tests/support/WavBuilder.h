#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velbrin::testing {

// Builds RIFF files chunk by chunk, so that each test states exactly the layout it needs.
class WavBuilder {
 public:
  WavBuilder& Riff(std::string_view id = "RIFF", std::string_view form = "WAVE") {
    Append(id);
    sizeOffset_ = bytes_.size();
    U32(0);
    Append(form);
    return *this;
  }

  // A format chunk: PCM by default, unsigned 8-bit mono 8000/s; `length` above 16 adds zeros.
  WavBuilder& Format(std::uint16_t channels = 1, std::uint32_t rate = 8000, std::uint16_t bits = 8,
                     std::uint32_t length = 16, std::uint16_t tag = 1) {
    Append("fmt ");
    U32(length);
    std::uint16_t align = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
    U16(tag);
    U16(channels);
    U32(rate);
    U32(rate * align);
    U16(align);
    U16(bits);
    for (std::uint32_t i = 16; i < length; ++i) {
      bytes_.push_back(0);
    }
    if (length % 2 == 1) {
      bytes_.push_back(0);
    }
    return *this;
  }

  // Any chunk with its body; a pad byte follows an odd size unless `pad` is false.
  WavBuilder& Chunk(std::string_view id, std::span<const std::uint8_t> body, bool pad = true) {
    return ChunkWithSize(id, static_cast<std::uint32_t>(body.size()), body, pad);
  }

  // A chunk whose header declares `declared` bytes whatever the body holds.
  WavBuilder& ChunkWithSize(std::string_view id, std::uint32_t declared,
                            std::span<const std::uint8_t> body, bool pad = true) {
    Append(id);
    U32(declared);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    if (pad && body.size() % 2 == 1) {
      bytes_.push_back(0);
    }
    return *this;
  }

  WavBuilder& Data(std::span<const std::uint8_t> samples) { return Chunk("data", samples); }

  // A sampler chunk as sound editors write it: each loop by its first and its last sample.
  struct Loop {
    std::uint32_t start;
    std::uint32_t last;
  };
  WavBuilder& Sampler(std::initializer_list<Loop> loops) {
    WavBuilder body;
    for (int field = 0; field < 7; ++field) {  // manufacturer .. SMPTE offset
      body.U32(0);
    }
    body.U32(static_cast<std::uint32_t>(loops.size()));
    body.U32(0);  // sampler data
    for (const Loop& loop : loops) {
      for (std::uint32_t field : {0u, 0u, loop.start, loop.last, 0u, 0u}) {
        body.U32(field);
      }
    }
    return Chunk("smpl", body.bytes_);
  }

  WavBuilder& Raw(std::initializer_list<std::uint8_t> raw) {
    bytes_.insert(bytes_.end(), raw);
    return *this;
  }

  // The finished file, with the RIFF size filled in when Riff() began it.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out = bytes_;
    if (sizeOffset_) {
      std::uint32_t size = static_cast<std::uint32_t>(out.size() - 8);
      for (int i = 0; i < 4; ++i) {
        out[*sizeOffset_ + i] = static_cast<std::uint8_t>(size >> (8 * i));
      }
    }
    return out;
  }

  std::string String() const {
    std::vector<std::uint8_t> out = Bytes();
    return std::string(out.begin(), out.end());
  }

 private:
  void Append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
  }

  std::vector<std::uint8_t> bytes_;
  std::optional<std::size_t> sizeOffset_;  // set by Riff(); raw bytes alone are left as they are
};

// The smallest usual file: RIFF, a 16-byte PCM format chunk, the data chunk.
inline std::vector<std::uint8_t> PlainWav(std::span<const std::uint8_t> samples) {
  return WavBuilder().Riff().Format().Data(samples).Bytes();
}

}  // namespace velbrin::testing
