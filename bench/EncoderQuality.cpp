// Prints, for each recording given with the folder of its references, the signal-to-noise ratio
// against the 16-bit recording at 8000/s of what each coder plays through 8 bits, as a Markdown
// table with a row of medians: Velbrin's 8-bit input itself, the standard encoder, the optimal
// one aimed at the 8-bit samples and aimed at the recording, with the post filter always and
// chosen per clip, at both ratios ("bebug" set), "8:4" at 6000 and 4000/s with and without the
// filter chosen per clip, and the other coders' decodes the folder holds.
// The recording is read as a run reads it, through the importer.
//
//   velbrin_encoder_quality [--plot FILE.svg] RECORDING FOLDER [RECORDING FOLDER]...
//
// After the table and the post filter's gains, the curve: the medians against bytes per second,
// as a table, and with --plot as an SVG plot.
//
// FOLDER holds ref.wav (the 16-bit reference) and, decoded to 16-bit PCM at 8000/s, ima.wav,
// ima-trellis.wav, g726-32.wav, g726-24.wav and g726-16.wav (bench/encoder.sh makes them with sox
// and ffmpeg).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/QualityCurve.h"
#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/SampleBuffer.h"
#include "import/ImportSamples.h"
#include "import/LowerLevelsRate.h"
#include "job/LowerRate.h"
#include "job/SignalToNoise.h"

namespace velbrin::bench {
namespace {

// What a column measures: the 8-bit input, one of Velbrin's codings, or another coder's decode.
enum class Source { Input, Velbrin, Other };

struct Column {
  const char* title;
  Source source;
  const char* decoded = nullptr;  // the file of another coder's decode in the folder
  CodingChoice choice{};
  bool recordingAim = false;  // the optimal encoder aims at the recording, not its 8-bit samples
};

constexpr CodingChoice Coding(RatioMode ratio, Encoder encoder,
                              PostFilterChoice filter = PostFilterChoice::Off,
                              CodingRate rate = CodingRate::Full) {
  return {ratio, true, encoder, filter, rate};
}

constexpr RatioMode k84 = RatioMode::FourBit;
constexpr RatioMode k82 = RatioMode::TwoBit;
constexpr Encoder kStandard = Encoder::Standard;
constexpr Encoder kOptimal = Encoder::Optimal;
constexpr PostFilterChoice kAuto = PostFilterChoice::Auto;
constexpr PostFilterChoice kOff = PostFilterChoice::Off;

const std::array kColumns{
    Column{"8-bit input", Source::Input},
    Column{"8:4 standard", Source::Velbrin, nullptr, Coding(k84, kStandard)},
    Column{"8:4 optimal, 8-bit aim", Source::Velbrin, nullptr, Coding(k84, kOptimal)},
    Column{"8:4 optimal, recording aim", Source::Velbrin, nullptr, Coding(k84, kOptimal), true},
    Column{"8:4 optimal, post filter on", Source::Velbrin, nullptr,
           Coding(k84, kOptimal, PostFilterChoice::On), true},
    Column{"8:4 optimal, post filter auto", Source::Velbrin, nullptr,
           Coding(k84, kOptimal, PostFilterChoice::Auto), true},
    Column{"IMA ADPCM", Source::Other, "ima.wav"},
    Column{"IMA ADPCM trellis 16", Source::Other, "ima-trellis.wav"},
    Column{"G.726 32 kbit/s", Source::Other, "g726-32.wav"},
    Column{"G.726 24 kbit/s", Source::Other, "g726-24.wav"},
    Column{"8:4 optimal at 6000/s", Source::Velbrin, nullptr,
           Coding(k84, kOptimal, kOff, CodingRate::ThreeQuarters), true},
    Column{"8:4 optimal at 6000/s, post filter auto", Source::Velbrin, nullptr,
           Coding(k84, kOptimal, kAuto, CodingRate::ThreeQuarters), true},
    Column{"8:2 standard", Source::Velbrin, nullptr, Coding(k82, kStandard)},
    Column{"8:2 optimal, 8-bit aim", Source::Velbrin, nullptr, Coding(k82, kOptimal)},
    Column{"8:2 optimal, recording aim", Source::Velbrin, nullptr, Coding(k82, kOptimal), true},
    Column{"8:2 optimal, post filter on", Source::Velbrin, nullptr,
           Coding(k82, kOptimal, PostFilterChoice::On), true},
    Column{"8:2 optimal, post filter auto", Source::Velbrin, nullptr,
           Coding(k82, kOptimal, PostFilterChoice::Auto), true},
    Column{"G.726 16 kbit/s", Source::Other, "g726-16.wav"},
    Column{"8:4 optimal at 4000/s", Source::Velbrin, nullptr,
           Coding(k84, kOptimal, kOff, CodingRate::Half), true},
    Column{"8:4 optimal at 4000/s, post filter auto", Source::Velbrin, nullptr,
           Coding(k84, kOptimal, kAuto, CodingRate::Half), true},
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

// A lower rate's clip as a run codes it: resampled by the importer's libsoxr from what the run
// reads at 8000/s, its levels when the search aims at the recording, and at 4000/s the recording
// at 8000/s that the player's ticks are aimed at.
double CodedAgainst(std::span<const float> reference, std::span<const std::uint8_t> samples,
                    std::span<const float> levels, const CodingChoice& choice) {
  auto clip = std::make_unique<CodedClip>();
  if (choice.rate == CodingRate::Full) {
    CodeClip(samples, choice, *clip, levels);
  } else {
    const std::optional<SamplesAtRate> lowered =
        LowerRate(samples, levels, choice.rate, LowerLevelsRate, LongestCodedAt(choice.rate));
    if (!lowered) {
      return NAN;
    }
    CodeClip(lowered->samples, choice, *clip,
             levels.empty() ? std::span<const float>{} : std::span<const float>(lowered->levels),
             {samples, levels});
  }
  const std::size_t count = std::min(reference.size(), samples.size());
  return SignalToNoiseDb(reference.first(count), HeardFor(clip->Decoded(), count));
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
    const Column& column = kColumns[c];
    switch (column.source) {
      case Source::Input:
        row[c] = SignalToNoiseDb(std::span(*reference).first(count), input.first(count));
        break;
      case Source::Velbrin:
        row[c] = CodedAgainst(
            *reference, input,
            column.recordingAim ? std::span<const float>(read.levels) : std::span<const float>{},
            column.choice);
        break;
      case Source::Other: {
        const std::optional<std::vector<float>> decoded = LevelsOf(folder / column.decoded);
        row[c] = decoded ? DecodedAgainst(*reference, *decoded) : NAN;
        break;
      }
    }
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

// A line of the curve: the column of its coder at each of kCurveRates, empty where it has none.
struct CurveCoder {
  const char* name;
  const char* colour;
  std::array<std::string_view, kCurveRates.size()> columns;
};

// IMA ADPCM's 4 bits a sample come with a block header: a little over 4000 bytes a second.
const std::array kCurveCoders{
    CurveCoder{"optimal, post filter auto",
               "#d62728",
               {"8:2 optimal, post filter auto", "", "8:4 optimal, post filter auto"}},
    CurveCoder{
        "optimal", "#ff7f0e", {"8:2 optimal, recording aim", "", "8:4 optimal, recording aim"}},
    CurveCoder{"8:4 at 4000, 6000, 8000/s, optimal, post filter auto",
               "#9467bd",
               {"8:4 optimal at 4000/s, post filter auto",
                "8:4 optimal at 6000/s, post filter auto", "8:4 optimal, post filter auto"}},
    CurveCoder{"8:4 at 4000, 6000, 8000/s, optimal",
               "#e377c2",
               {"8:4 optimal at 4000/s", "8:4 optimal at 6000/s", "8:4 optimal, recording aim"}},
    CurveCoder{"standard", "#8c564b", {"8:2 standard", "", "8:4 standard"}},
    CurveCoder{"IMA ADPCM", "#7f7f7f", {"", "", "IMA ADPCM"}},
    CurveCoder{"IMA ADPCM trellis 16", "#2ca02c", {"", "", "IMA ADPCM trellis 16"}},
    CurveCoder{"G.726", "#1f77b4", {"G.726 16 kbit/s", "G.726 24 kbit/s", "G.726 32 kbit/s"}},
};

std::optional<std::size_t> ColumnTitled(std::string_view title) {
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (kColumns[c].title == title) {
      return c;
    }
  }
  return std::nullopt;
}

std::vector<CurveLine> Curve(const Row& medians) {
  std::vector<CurveLine> lines;
  for (const CurveCoder& coder : kCurveCoders) {
    CurveLine line{coder.name, coder.colour, {}};
    for (std::size_t rate = 0; rate < kCurveRates.size(); ++rate) {
      if (const std::optional<std::size_t> column = ColumnTitled(coder.columns[rate])) {
        line.db[rate] = medians[*column];
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// The column of the same ratio and rate's optimal encoder aimed at the recording without the
// filter.
std::size_t PlainColumnOf(const Column& filtered) {
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const Column& column = kColumns[c];
    if (column.source == Source::Velbrin && column.recordingAim &&
        column.choice == Coding(filtered.choice.ratio, kOptimal, kOff, filtered.choice.rate)) {
      return c;
    }
  }
  return 0;
}

// Each post filter column against the same coding without it: the median gain, how many clips
// gain, and the worst clip's difference.
void PrintFilterGains(std::span<const Row> rows) {
  std::printf(
      "\n| post filter | median gain | clips gaining | worst clip |\n|---|---:|---:|---:|\n");
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (kColumns[c].source != Source::Velbrin ||
        kColumns[c].choice.filter == PostFilterChoice::Off) {
      continue;
    }
    const std::size_t plain = PlainColumnOf(kColumns[c]);
    std::vector<double> gains;
    for (const Row& row : rows) {
      gains.push_back(row[c] - row[plain]);
    }
    const auto gaining = std::count_if(gains.begin(), gains.end(), [](double g) { return g > 0; });
    std::printf("| %s | %+.2f | %td/%zu | %+.2f |\n", kColumns[c].title, Median(gains), gaining,
                gains.size(), *std::min_element(gains.begin(), gains.end()));
  }
}

}  // namespace
}  // namespace velbrin::bench

int main(int argc, char** argv) {
  using namespace velbrin::bench;
  const char* plot = nullptr;
  int first = 1;
  if (argc > 2 && std::string_view(argv[1]) == "--plot") {
    plot = argv[2];
    first = 3;
  }
  if (argc - first < 2 || (argc - first) % 2 != 0) {
    std::fprintf(stderr, "usage: %s [--plot FILE.svg] RECORDING FOLDER [RECORDING FOLDER]...\n",
                 argv[0]);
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
  for (int i = first; i + 1 < argc; i += 2) {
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
  PrintFilterGains(rows);
  const std::vector<CurveLine> curve = Curve(medians);
  std::printf("\n%s", CurveTable(curve).c_str());
  if (plot != nullptr) {
    std::ofstream(plot) << CurvePlot(curve);
  }
  return status;
}
