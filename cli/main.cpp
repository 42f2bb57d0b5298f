#include <malloc.h>

#include <clocale>
#include <csignal>
#include <span>

#include "cli/RunCommandLine.h"
#include "platform/EndSignalWatcher.h"
#include "platform/MessageLanguage.h"

namespace {

// A run's buffers and texts (up to about 400 KiB each) would otherwise each be mapped afresh and
// unmapped again, and a thread's heap grown and trimmed around them: every map, unmap and first
// touch takes the process's memory-map lock, which a batch's workers then queue on. Kept in the
// heap, freed memory serves the next output of the same thread. The process is short-lived, so
// holding what it freed costs nothing.
void KeepFreedMemory() {
  constexpr int kLargestHeapAllocation = 4 << 20;  // above any one output's text
  constexpr int kNeverTrimBelow = 256 << 20;
  constexpr int kHeapGrowth = 8 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapAllocation);
  mallopt(M_TRIM_THRESHOLD, kNeverTrimBelow);
  mallopt(M_TOP_PAD, kHeapGrowth);
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts, so that every one inherits the mask.
  velbrin::platform::EndSignalWatcher::BlockEndSignals();
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the writers report
  // like a full disk, removing their temporary file, instead of the signal killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that went away (| head) fails the summary's writes with EPIPE, a failed summary like
  // a full disk's, instead of the signal ending the batch half-way.
  std::signal(SIGPIPE, SIG_IGN);
  KeepFreedMemory();
  // Messages in the user's encoding and language; nothing else of the locale is used (numbers in
  // files and summaries always take a '.'), and loading each further category from disk would
  // cost every start.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  velbrin::platform::UseLanguage(velbrin::platform::LanguageOfLocale(),
                                 velbrin::platform::LocaleFolderBesideProgram());
  return velbrin::cli::RunCommandLine(std::span<const char* const>(argv, argc));
}
