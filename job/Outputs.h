#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velbrin {

// The outputs a run can write, in the order it writes them.
enum class Output {
  WavHeader,
  WavPlot,
  AdpcmHeader,
  AdpcmPlot,
  PcmHeader,
  PcmPlot,
  Adpcm4Header,
  Adpcm4Plot,
  ListeningCopy,
};

enum class OutputKind { Header, PlotScript, ListeningCopy };

// The array an output carries.
enum class OutputData {
  Input,    // the recording's samples
  Packed,   // the codes packed, whole bytes only
  Decoded,  // what a player reproduces
  Codes,    // one code per byte
};

// The dialog's check box of an output: its control's number, which also orders the boxes for the
// Tab key, and its place in dialog units.
struct DialogBox {
  int id;
  int x;
  int y;
  int width;
  int height;
};

struct OutputRow {
  Output output;
  std::string_view prefix;  // of the output name; the listening copy is named by the base alone
  std::string_view extension;
  OutputKind kind;
  OutputData data;
  std::string_view token;  // velbrin-cli's name for it, in -t lists
  std::string_view label;  // the dialog's check box, UTF-8
  bool offeredInDialog;    // the dialog greys the plot scripts of the codes: it cannot tick them
  bool byDefault;          // ticked when the dialog opens, and velbrin-cli's default
  DialogBox dialogBox;
};

// clang-format off
inline constexpr std::array kOutputs{
    //       output                 prefix     ext     kind                     data                  token       label                     offered byDefault dialog box {id, x, y, w, h}
    OutputRow{Output::WavHeader,    "wav_",    ".h",   OutputKind::Header,        OutputData::Input,   "wav.h",    "wav_.h",                 true,  false, {1006, 19,  83, 42, 11}},
    OutputRow{Output::WavPlot,      "wav_",    ".m",   OutputKind::PlotScript,    OutputData::Input,   "wav.m",    "wav_.m",                 true,  false, {1009, 76,  84, 38, 10}},
    OutputRow{Output::AdpcmHeader,  "adpcm_",  ".h",   OutputKind::Header,        OutputData::Packed,  "adpcm.h",  "adpcm_.h",               true,  true,  {1007, 19,  98, 45,  9}},
    OutputRow{Output::AdpcmPlot,    "adpcm_",  ".m",   OutputKind::PlotScript,    OutputData::Packed,  "adpcm.m",  "adpcm_.m",               false, false, {1010, 76,  99, 51, 10}},
    OutputRow{Output::PcmHeader,    "pcm_",    ".h",   OutputKind::Header,        OutputData::Decoded, "pcm.h",    "pcm_.h",                 true,  false, {1008, 19, 113, 39, 11}},
    OutputRow{Output::PcmPlot,      "pcm_",    ".m",   OutputKind::PlotScript,    OutputData::Decoded, "pcm.m",    "pcm_.m",                 true,  false, {1011, 76, 111, 37, 14}},
    OutputRow{Output::Adpcm4Header, "adpcm4_", ".h",   OutputKind::Header,        OutputData::Codes,   "adpcm4.h", "adpcm4_.h",              true,  false, {1012, 19, 129, 48, 12}},
    OutputRow{Output::Adpcm4Plot,   "adpcm4_", ".m",   OutputKind::PlotScript,    OutputData::Codes,   "adpcm4.m", "adpcm4_.m",              false, false, {1013, 76, 128, 47, 12}},
    OutputRow{Output::ListeningCopy, "",       ".out", OutputKind::ListeningCopy, OutputData::Decoded, "out",      ".out(wav格式,可试听)",   true,  true,  {1016, 19, 146, 87, 13}},
};
// clang-format on

inline constexpr std::size_t kOutputCount = kOutputs.size();

constexpr std::size_t IndexOf(Output output) {
  return static_cast<std::size_t>(output);
}

constexpr const OutputRow& RowOf(Output output) {
  return kOutputs[IndexOf(output)];
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kOutputCount; ++i) {
        if (IndexOf(kOutputs[i].output) != i) {
          return false;
        }
      }
      return true;
    }(),
    "kOutputs lists every output once, in the order of Output");

// Which outputs a run writes.
class OutputSet {
 public:
  constexpr OutputSet() = default;  // none
  static constexpr OutputSet None() { return OutputSet(false); }
  static constexpr OutputSet All() { return OutputSet(true); }
  static constexpr OutputSet Defaults() {
    OutputSet set;
    for (const OutputRow& row : kOutputs) {
      set.Set(row.output, row.byDefault);
    }
    return set;
  }

  constexpr bool operator[](Output output) const { return on_[IndexOf(output)]; }
  constexpr void Set(Output output, bool on) { on_[IndexOf(output)] = on; }
  constexpr bool Any() const {
    for (bool on : on_) {
      if (on) {
        return true;
      }
    }
    return false;
  }

  friend constexpr bool operator==(const OutputSet&, const OutputSet&) = default;

 private:
  constexpr explicit OutputSet(bool on) { on_.fill(on); }

  std::array<bool, kOutputCount> on_{};
};

}  // namespace velbrin
