// Writes a synthetic clip and every output of its conversion into a folder, for the checks that
// run the exported files through other toolchains; or only the clip, as a WAV of any length, for
// a bank.
//   velbrin_firmware_clip FOLDER 8:4|8:2 SAMPLES [DEBUG [standard|optimal]]
//   velbrin_firmware_clip --wav FILE SAMPLES
#include <charconv>
#include <cstdio>
#include <string_view>

#include "tests/firmware/FirmwareClip.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace {

bool ParseCount(std::string_view text, unsigned long& count) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

int WriteWav(int argc, char** argv) {
  unsigned long count = 0;
  if (argc != 4 || !ParseCount(argv[3], count)) {
    std::fprintf(stderr, "usage: %s --wav FILE SAMPLES\n", argv[0]);
    return 2;
  }
  velbrin::testing::WriteFile(argv[2],
                              velbrin::testing::PlainWav(velbrin::testing::SynthesiseClip(count)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using velbrin::RatioMode;
  if (argc > 1 && std::string_view(argv[1]) == "--wav") {
    return WriteWav(argc, argv);
  }
  unsigned long count = 0;
  const std::string_view ratioName = argc > 2 ? argv[2] : "";
  const std::string_view encoderName = argc > 5 ? argv[5] : "standard";
  if (argc < 4 || argc > 6 || (ratioName != "8:4" && ratioName != "8:2") ||
      (encoderName != "standard" && encoderName != "optimal") || !ParseCount(argv[3], count) ||
      count > velbrin::kSampleBufferSize) {
    std::fprintf(stderr, "usage: %s FOLDER 8:4|8:2 SAMPLES [DEBUG [standard|optimal]]\n", argv[0]);
    return 2;
  }
  const RatioMode ratio = ratioName == "8:2" ? RatioMode::TwoBit : RatioMode::FourBit;
  const bool debug = argc < 5 || std::string_view(argv[4]) != "0";
  const velbrin::Encoder encoder =
      encoderName == "optimal" ? velbrin::Encoder::Optimal : velbrin::Encoder::Standard;
  const velbrin::RunOutcome outcome = velbrin::testing::ExportClip(
      argv[1], ratio, debug, velbrin::testing::SynthesiseClip(count), encoder);
  if (outcome.status != velbrin::RunStatus::Completed || !outcome.AllWritten()) {
    std::fprintf(stderr, "the conversion did not write every output\n");
    return 1;
  }
  return 0;
}
