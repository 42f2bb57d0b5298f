// The C library's own malloc settings stay.
#include "platform/HeapTuning.h"

namespace velbrin::platform {

void KeepFreedMemory() {}

}  // namespace velbrin::platform
