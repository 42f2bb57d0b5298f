// The importer on arbitrary bytes: libsndfile's every format through its virtual I/O, then the
// mix-down, the resampler and the dither. Besides what the sanitizers catch, a broken promise of
// the result (an error without a message or with samples, a count past the buffer) is a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "codec/SampleBuffer.h"
#include "import/ImportSamples.h"

namespace {

const char* BrokenPromise(const velbrin::WavReadResult& result) {
  if (result.sampleCount > velbrin::kSampleBufferSize) {
    return "more samples than the buffer holds";
  }
  if (!result.ok() && result.message.empty()) {
    return "an error without a message";
  }
  if (!result.ok() && result.sampleCount != 0) {
    return "an error with a sample count";
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // On the heap, so that AddressSanitizer sees a write past the buffer's end.
  auto samples = std::make_unique<velbrin::SampleBuffer>();
  const velbrin::WavReadResult result = velbrin::ImportSampleBytes(std::span(data, size), *samples);
  if (const char* broken = BrokenPromise(result)) {
    std::fprintf(stderr, "importer: %s\n", broken);
    std::abort();
  }
  return 0;
}
