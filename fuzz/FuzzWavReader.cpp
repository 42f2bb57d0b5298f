// The WAV reader on arbitrary bytes. Besides what the sanitizers catch, a broken promise of the
// reader (a count past the buffer, bytes it made up, an error without a message) is a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "fuzz/Promises.h"
#include "wav/ReadWavSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span file(data, size);
  // On the heap, so that AddressSanitizer sees a write past the buffer's end.
  auto samples = std::make_unique<velbrin::SampleBuffer>();
  const velbrin::WavReadResult result = velbrin::ParseWavSamples(file, *samples);
  const std::string broken = velbrin::fuzz::BrokenReadPromise(result, file, *samples);
  if (!broken.empty()) {
    std::fprintf(stderr, "reader: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
