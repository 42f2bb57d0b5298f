// The plain forward pass of the exact search alone, on one recording, as a program: the yardstick
// bench/search.sh runs beside a whole velbrin-cli -e optimal run. Built with -O3 -march=native.
//
//   velbrin_plain_forward WAV     (unsigned 8-bit mono, as the command line takes it byte for byte)

#include <cstdio>
#include <memory>
#include <span>

#include "bench/PlainForwardPass.h"
#include "codec/FourBitCode.h"
#include "codec/SampleBuffer.h"
#include "codec/StartPredictor.h"
#include "wav/ReadWavSamples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WAV\n", argv[0]);
    return 2;
  }
  auto samples = std::make_unique<velbrin::SampleBuffer>();
  const velbrin::WavReadResult read = velbrin::ReadWavSamples(*samples, argv[1]);
  if (!read.ok()) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  const auto clip = std::span<const std::uint8_t>(*samples).first(read.sampleCount);
  const std::uint8_t start = velbrin::StartPredictor(clip, velbrin::FourBitCode::kDebugBase, 1);
  std::printf("%llu\n", static_cast<unsigned long long>(
                            velbrin::bench::plain::ForwardPass<velbrin::FourBitCode>(clip, start)));
  return 0;
}
