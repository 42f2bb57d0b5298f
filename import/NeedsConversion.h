#pragma once

#include "wav/WavReadResult.h"

namespace velbrin {

// Whether the recording goes through the importer rather than being taken as the reader left
// it: true for a file the reader could not take (not a WAV file, or a format other than unsigned
// 8-bit mono PCM) and for a plain PCM file at another rate or depth; false for an unsigned 8-bit
// mono PCM WAV at 8000/s, which stays the reader's, and for the reader's other errors.
bool NeedsConversion(const WavReadResult& read);

}  // namespace velbrin
