#pragma once

namespace velbrin::platform {

// Keeps what the program frees in its heap for the next output, instead of mapping and
// unmapping each run's buffers afresh: every map, unmap and first touch takes the process's
// memory-map lock, which a batch's workers then queue on. For short-lived programs only. Does
// nothing where the C library has no such settings.
void KeepFreedMemory();

}  // namespace velbrin::platform
