#pragma once

#include "wav/WavReadResult.h"

namespace velbrin {

// Whether the recording goes through the importer rather than being taken as the WAV reader left
// it: true for a file the reader refused as not WAV or not unsigned 8-bit mono PCM, and for such
// PCM at a rate other than 8000/s; false for unsigned 8-bit mono PCM at 8000/s, which stays the
// reader's byte for byte, and for the reader's other errors (no file, a broken RIFF layout).
bool NeedsConversion(const WavReadResult& read);

}  // namespace velbrin
