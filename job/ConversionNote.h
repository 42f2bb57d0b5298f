#pragma once

#include "platform/Message.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// What the importer did to a recording, for the completion message and the preview: the source's
// encoding as the importer names it ("16-bit", "FLAC 24-bit", "Vorbis"), its channels and its
// rate, in the language shown, and the 8-bit mono 8000 Hz it became.
platform::Message ConversionNote(const SourceConversion& conversion);

}  // namespace velbrin
