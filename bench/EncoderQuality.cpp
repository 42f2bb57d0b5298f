// Prints, for each recording given, the signal-to-noise ratio of the standard and of the optimal
// encoder at both ratios (the "bebug" box set) as a Markdown table, with the optimum's gain.
// Each recording is read as a run reads it, through the importer.
//
//   velbrin_encoder_quality RECORDING...

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/SampleBuffer.h"
#include "import/ImportSamples.h"
#include "job/SignalToNoise.h"

namespace velbrin::bench {
namespace {

struct Quality {
  double standard = 0;
  double optimal = 0;
};

// Both encoders through the run's own coding, so that the figures are those of the files.
Quality Measure(std::span<const std::uint8_t> samples, RatioMode ratio) {
  auto clip = std::make_unique<CodedClip>();
  Quality quality;
  CodeClip(samples, {ratio, true, Encoder::Standard}, *clip);
  quality.standard = SignalToNoiseDb(samples, clip->Decoded());
  CodeClip(samples, {ratio, true, Encoder::Optimal}, *clip);
  quality.optimal = SignalToNoiseDb(samples, clip->Decoded());
  return quality;
}

bool PrintRow(const std::filesystem::path& path, SampleBuffer& samples) {
  const WavReadResult read = ImportSamples(samples, path);
  if (!read.ok()) {
    std::fprintf(stderr, "%s: the importer refused it\n", path.c_str());
    return false;
  }
  const auto clip = std::span<const std::uint8_t>(samples).first(read.sampleCount);
  const Quality four = Measure(clip, RatioMode::FourBit);
  const Quality two = Measure(clip, RatioMode::TwoBit);
  std::printf("| %s | %u | %.2f | %.2f | %+.2f | %.2f | %.2f | %+.2f |\n", path.filename().c_str(),
              read.sampleCount, four.standard, four.optimal, four.optimal - four.standard,
              two.standard, two.optimal, two.optimal - two.standard);
  return true;
}

}  // namespace
}  // namespace velbrin::bench

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RECORDING...\n", argv[0]);
    return 2;
  }
  std::puts(
      "| recording | samples | 8:4 standard dB | 8:4 optimal dB | gain | 8:2 standard dB | "
      "8:2 optimal dB | gain |");
  std::puts("|---|---:|---:|---:|---:|---:|---:|---:|");
  auto samples = std::make_unique<velbrin::SampleBuffer>();
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    if (!velbrin::bench::PrintRow(argv[i], *samples)) {
      status = 1;
    }
  }
  return status;
}
