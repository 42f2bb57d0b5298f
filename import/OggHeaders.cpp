#include "import/OggHeaders.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace velbrin {
namespace {

// The page header's fields, by offset.
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kFlagsAt = 5;
constexpr std::size_t kSegmentCountAt = 26;
constexpr std::size_t kSegmentTableAt = 27;
constexpr std::uint8_t kContinued = 0x01;
constexpr std::uint8_t kBeginsStream = 0x02;
// A lacing value below this ends a packet.
constexpr std::uint8_t kFullSegment = 255;

constexpr std::string_view kCapture = "OggS";

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The first packet of a whole first page; nothing when the page is cut short, is not the
// stream's first, or its first packet goes on to the next page.
std::optional<std::span<const std::uint8_t>> FirstPacket(std::span<const std::uint8_t> file) {
  if (file.size() < kSegmentTableAt || !StartsWith(file, kCapture) || file[kVersionAt] != 0 ||
      (file[kFlagsAt] & (kBeginsStream | kContinued)) != kBeginsStream) {
    return std::nullopt;
  }
  const std::size_t segments = file[kSegmentCountAt];
  if (file.size() < kSegmentTableAt + segments) {
    return std::nullopt;
  }
  const auto table = file.subspan(kSegmentTableAt, segments);
  const auto end = std::find_if(table.begin(), table.end(),
                                [](std::uint8_t lacing) { return lacing < kFullSegment; });
  if (end == table.end()) {
    return std::nullopt;
  }
  std::size_t length = 0;
  for (auto lacing = table.begin(); lacing <= end; ++lacing) {
    length += *lacing;
  }
  const std::size_t body = kSegmentTableAt + segments;
  if (file.size() - body < length) {
    return std::nullopt;
  }
  return file.subspan(body, length);
}

// Vorbis I: type 1, "vorbis", version 0, channels and rate not zero, block sizes 2^6..2^13 with
// the first no larger than the second, and the framing bit.
bool IsVorbisIdentification(std::span<const std::uint8_t> packet) {
  constexpr std::size_t kLength = 30;
  if (packet.size() < kLength || !StartsWith(packet, "\x01vorbis") || Little32(packet, 7) != 0 ||
      packet[11] == 0 || Little32(packet, 12) == 0 || (packet[29] & 1) == 0) {
    return false;
  }
  const int small = packet[28] & 0x0F;
  const int large = packet[28] >> 4;
  return small >= 6 && small <= large && large <= 13;
}

// Vorbis has three header packets: identification, comment and the codebooks' setup.
constexpr int kVorbisHeaders = 3;
// Bytes handed to the page reader at a time: the headers lie at the start of the file.
constexpr std::size_t kFeedBlock = 64 * 1024;

// libogg's and libvorbis's states, cleared whichever way the check ends.
class VorbisHeaderDecoder {
 public:
  VorbisHeaderDecoder() {
    ogg_sync_init(&sync_);
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~VorbisHeaderDecoder() {
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
    if (streamOpen_) {
      ogg_stream_clear(&stream_);
    }
    ogg_sync_clear(&sync_);
  }
  VorbisHeaderDecoder(const VorbisHeaderDecoder&) = delete;
  VorbisHeaderDecoder& operator=(const VorbisHeaderDecoder&) = delete;

  // Whether the first logical stream's three headers decode.
  bool Decode(std::span<const std::uint8_t> file) {
    while (headers_ < kVorbisHeaders) {
      ogg_page page;
      const int paged = ogg_sync_pageout(&sync_, &page);
      if (paged < 0) {
        continue;  // bytes skipped to the next capture pattern, as the library skips them
      }
      if (paged == 0) {
        if (file.empty()) {
          return false;
        }
        file = Feed(file);
        continue;
      }
      if (!TakePage(page)) {
        return false;
      }
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> Feed(std::span<const std::uint8_t> file) {
    const std::size_t size = std::min(file.size(), kFeedBlock);
    char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(size));
    std::memcpy(buffer, file.data(), size);
    ogg_sync_wrote(&sync_, static_cast<long>(size));
    return file.subspan(size);
  }

  // Decodes the headers a page of the first stream completes; pages of other streams are passed.
  bool TakePage(ogg_page& page) {
    if (!streamOpen_) {
      ogg_stream_init(&stream_, ogg_page_serialno(&page));
      streamOpen_ = true;
    }
    if (ogg_page_serialno(&page) != stream_.serialno) {
      return true;
    }
    if (ogg_stream_pagein(&stream_, &page) != 0) {
      return false;
    }
    ogg_packet packet;
    while (headers_ < kVorbisHeaders) {
      const int got = ogg_stream_packetout(&stream_, &packet);
      if (got == 0) {
        return true;
      }
      if (got < 0 || vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0) {
        return false;
      }
      ++headers_;
    }
    return true;
  }

  ogg_sync_state sync_{};
  ogg_stream_state stream_{};
  bool streamOpen_ = false;
  vorbis_info info_{};
  vorbis_comment comment_{};
  int headers_ = 0;
};

// Opus: "OpusHead", a version of major number 0 and at least one channel.
bool IsOpusIdentification(std::span<const std::uint8_t> packet) {
  constexpr std::size_t kLength = 19;
  return packet.size() >= kLength && StartsWith(packet, "OpusHead") && (packet[8] & 0xF0) == 0 &&
         packet[9] != 0;
}

// FLAC in Ogg: 0x7F "FLAC", mapping version 1, then "fLaC" and a whole STREAMINFO block.
bool IsFlacIdentification(std::span<const std::uint8_t> packet) {
  constexpr std::size_t kLength = 51;
  return packet.size() >= kLength &&
         StartsWith(packet,
                    "\x7F"
                    "FLAC") &&
         packet[5] == 1 && StartsWith(packet.subspan(9), "fLaC") && (packet[13] & 0x7F) == 0;
}

}  // namespace

bool IsOggStream(std::span<const std::uint8_t> file) {
  return StartsWith(file, kCapture);
}

bool HasWholeOggHeaders(std::span<const std::uint8_t> file) {
  std::optional<std::span<const std::uint8_t>> packet = FirstPacket(file);
  if (!packet) {
    return false;
  }
  if (IsVorbisIdentification(*packet)) {
    return VorbisHeaderDecoder().Decode(file);
  }
  return IsOpusIdentification(*packet) || IsFlacIdentification(*packet);
}

}  // namespace velbrin
