// Prints, for each recording given with the folder of its references, the signal-to-noise ratio
// against the 16-bit recording at 8000/s of what each coder plays through 8 bits, as a Markdown
// table with a row of medians: Velbrin's 8-bit input itself, the standard encoder, the optimal
// one aimed at the 8-bit samples and aimed at the recording, at both ratios ("bebug" set), and
// the other coders' decodes the folder holds. The recording is read as a run reads it, through
// the importer.
//
//   velbrin_encoder_quality RECORDING FOLDER [RECORDING FOLDER]...
//
// FOLDER holds ref.wav (the 16-bit reference) and, decoded to 16-bit PCM at 8000/s, ima.wav,
// ima-trellis.wav, g726-32.wav and g726-16.wav (bench/encoder.sh makes them with sox and ffmpeg).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/SampleBuffer.h"
#include "import/ImportSamples.h"
#include "job/SignalToNoise.h"

namespace velbrin::bench {
namespace {

struct Column {
  const char* title;
  const char* decoded;  // the file of another coder's decode in the folder; null for Velbrin's
};

constexpr std::array kColumns{
    Column{"8-bit input", nullptr},
    Column{"8:4 standard", nullptr},
    Column{"8:4 optimal, 8-bit aim", nullptr},
    Column{"8:4 optimal, recording aim", nullptr},
    Column{"IMA ADPCM", "ima.wav"},
    Column{"IMA ADPCM trellis 16", "ima-trellis.wav"},
    Column{"G.726 32 kbit/s", "g726-32.wav"},
    Column{"8:2 standard", nullptr},
    Column{"8:2 optimal, 8-bit aim", nullptr},
    Column{"8:2 optimal, recording aim", nullptr},
    Column{"G.726 16 kbit/s", "g726-16.wav"},
};

// A recording's levels on the 8-bit scale (128 + 127.5·s/32768), as the importer reads a 16-bit
// file at 8000/s; nothing when it cannot.
std::optional<std::vector<float>> LevelsOf(const std::filesystem::path& file) {
  auto samples = std::make_unique<SampleBuffer>();
  WavReadResult read = ImportSamples(*samples, file);
  if (!read.ok() || read.levels.empty()) {
    return std::nullopt;
  }
  return std::move(read.levels);
}

// Another coder's decode played through 8 bits, against the reference.
double DecodedAgainst(std::span<const float> reference, std::span<const float> decoded) {
  std::vector<std::uint8_t> played(std::min(reference.size(), decoded.size()));
  for (std::size_t i = 0; i < played.size(); ++i) {
    played[i] = static_cast<std::uint8_t>(std::clamp(std::lround(decoded[i]), 0L, 255L));
  }
  return SignalToNoiseDb(reference.first(played.size()), played);
}

double CodedAgainst(std::span<const float> reference, std::span<const std::uint8_t> samples,
                    std::span<const float> levels, RatioMode ratio, Encoder encoder) {
  auto clip = std::make_unique<CodedClip>();
  CodeClip(samples, {ratio, true, encoder}, *clip, levels);
  const std::size_t count = std::min(reference.size(), samples.size());
  return SignalToNoiseDb(reference.first(count), clip->Decoded().first(count));
}

using Row = std::array<double, kColumns.size()>;

std::optional<Row> Measure(const std::filesystem::path& recording,
                           const std::filesystem::path& folder) {
  auto samples = std::make_unique<SampleBuffer>();
  const WavReadResult read = ImportSamples(*samples, recording);
  const std::optional<std::vector<float>> reference = LevelsOf(folder / "ref.wav");
  if (!read.ok() || !reference) {
    return std::nullopt;
  }
  const auto input = std::span<const std::uint8_t>(*samples).first(read.sampleCount);
  const std::size_t count = std::min(reference->size(), input.size());
  Row row{};
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (kColumns[c].decoded != nullptr) {
      const std::optional<std::vector<float>> decoded = LevelsOf(folder / kColumns[c].decoded);
      row[c] = decoded ? DecodedAgainst(*reference, *decoded) : NAN;
    }
  }
  row[0] = SignalToNoiseDb(std::span(*reference).first(count), input.first(count));
  std::size_t c = 1;
  for (const RatioMode ratio : {RatioMode::FourBit, RatioMode::TwoBit}) {
    row[c++] = CodedAgainst(*reference, input, {}, ratio, Encoder::Standard);
    row[c++] = CodedAgainst(*reference, input, {}, ratio, Encoder::Optimal);
    row[c++] = CodedAgainst(*reference, input, read.levels, ratio, Encoder::Optimal);
    c += ratio == RatioMode::FourBit ? 3 : 0;  // the other coders' columns of this ratio
  }
  return row;
}

void PrintRow(const std::string& name, const Row& row) {
  std::printf("| %s |", name.c_str());
  for (const double db : row) {
    std::printf(" %.2f |", db);
  }
  std::printf("\n");
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

}  // namespace
}  // namespace velbrin::bench

int main(int argc, char** argv) {
  using namespace velbrin::bench;
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s RECORDING FOLDER [RECORDING FOLDER]...\n", argv[0]);
    return 2;
  }
  std::printf("| recording |");
  for (const Column& column : kColumns) {
    std::printf(" %s |", column.title);
  }
  std::printf("\n|---|");
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    std::printf("---:|");
  }
  std::printf("\n");
  std::vector<Row> rows;
  int status = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::filesystem::path recording = argv[i];
    if (std::optional<Row> row = Measure(recording, argv[i + 1])) {
      PrintRow(recording.filename().string(), *row);
      rows.push_back(*row);
    } else {
      std::fprintf(stderr, "%s: the importer refused it or its reference\n", argv[i]);
      status = 1;
    }
  }
  if (rows.empty()) {
    return 1;
  }
  Row medians{};
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    std::vector<double> column;
    for (const Row& row : rows) {
      column.push_back(row[c]);
    }
    medians[c] = Median(column);
  }
  PrintRow("**median**", medians);
  return status;
}
