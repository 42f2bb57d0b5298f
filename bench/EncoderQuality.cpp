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
#include <vector>

#include "codec/AdpcmCode.h"
#include "codec/CodePacking.h"
#include "codec/CoderPasses.h"
#include "codec/ConversionRun.h"
#include "codec/FourBitCode.h"
#include "codec/OptimalCodes.h"
#include "codec/StartPredictor.h"
#include "codec/TwoBitCode.h"
#include "import/ImportSamples.h"
#include "job/SignalToNoise.h"

namespace velbrin::bench {
namespace {

using Search = void (*)(std::span<const std::uint8_t>, std::uint8_t, std::span<std::uint8_t>);

struct Quality {
  double standard = 0;
  double optimal = 0;
};

// The samples the ordinary decoder makes of `codes`, packed as a run packs them.
template <AdpcmCode Code>
double DecodedSnr(std::span<const std::uint8_t> samples, std::uint8_t start,
                  std::span<const std::uint8_t> codes) {
  using Packing = CodePacking<Code>;
  std::vector<std::uint8_t> packed(Packing::PackedSize(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    packed[i / Packing::kCodesPerByte] |= static_cast<std::uint8_t>(codes[i] << Packing::Shift(i));
  }
  std::vector<std::uint8_t> decoded(samples.size());
  DecodePass<Code>(packed, start, decoded);
  return SignalToNoiseDb(samples, decoded);
}

template <AdpcmCode Code>
Quality Measure(std::span<const std::uint8_t> samples, Search search) {
  const std::uint8_t start = StartPredictor(samples, Code::kDebugBase, 1);
  std::vector<std::uint8_t> codes(samples.size());
  std::vector<std::uint8_t> packed(CodePacking<Code>::PackedSize(samples.size()));
  EncodePass<Code>(samples, start, codes, packed);
  Quality quality;
  quality.standard = DecodedSnr<Code>(samples, start, codes);
  search(samples, start, codes);
  quality.optimal = DecodedSnr<Code>(samples, start, codes);
  return quality;
}

bool PrintRow(const std::filesystem::path& path, SampleBuffer& samples) {
  const WavReadResult read = ImportSamples(samples, path);
  if (!read.ok()) {
    std::fprintf(stderr, "%s: the importer refused it\n", path.c_str());
    return false;
  }
  const auto clip = std::span<const std::uint8_t>(samples).first(read.sampleCount);
  const Quality four = Measure<FourBitCode>(clip, OptimalFourBitCodes);
  const Quality two = Measure<TwoBitCode>(clip, OptimalTwoBitCodes);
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
