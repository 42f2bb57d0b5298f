// The Windows heap has no such settings.
#include "platform/HeapTuning.h"

namespace velbrin::platform {

void KeepFreedMemory() {}

}  // namespace velbrin::platform
