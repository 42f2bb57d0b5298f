#pragma once

namespace velbrin::platform {

// The requests to end a program (POSIX's SIGINT, SIGTERM and SIGHUP, EndSignalNumbers.h; a
// Windows console's Ctrl+C, Ctrl+Break and closing). Left to their default action, one arriving
// during a write would kill the program with a temporary file on disk; instead they are held
// (BlockEndSignals), and the program looks for them between outputs.

// Blocks the end signals in the calling thread; threads it starts afterwards inherit the mask.
// Call it first thing in main, before any thread exists.
void BlockEndSignals();

// Whether an end signal is waiting, blocked, for the process. Costs one system call and starts
// nothing, so a run may ask before every output. A signal the program was started ignoring (as
// nohup starts it for SIGHUP) does not count.
bool EndSignalPending();

// When an end signal is waiting, ends the process by it with its default action (and does not
// return), as a shell expects of a program stopped that way. Standard output and error are
// flushed first.
void EndByPendingSignal();

}  // namespace velbrin::platform
