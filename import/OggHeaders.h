#pragma once

#include <cstdint>
#include <span>

namespace velbrin {

// Whether `file` starts like an Ogg stream ("OggS").
bool IsOggStream(std::span<const std::uint8_t> file);

// Whether an Ogg stream's headers are whole, so that libsndfile can open it. libsndfile leaks the
// Vorbis decoder's setup (about 5.7 KB) whenever it fails to open a malformed Vorbis stream, so a
// stream that fails this check is refused before the library sees it, and a long-lived dialog
// does not grow with every damaged file it is handed.
//
// The first page must be whole and carry, alone, the complete identification header of a codec
// libsndfile decodes in Ogg (Vorbis, Opus or FLAC): capture pattern "OggS", version 0, the
// beginning-of-stream flag and no continuation, the segment table and body inside the file, and
// a first packet that ends on this page and is as long as its codec's header, with the fields a
// decoder checks first in range. A Vorbis stream's three headers are then decoded by libvorbis
// itself, as libsndfile will decode them, with everything freed whatever the outcome.
bool HasWholeOggHeaders(std::span<const std::uint8_t> file);

}  // namespace velbrin
