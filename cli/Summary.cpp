#include "cli/Summary.h"

#include <array>
#include <charconv>
#include <cmath>

#include "cli/RatioNames.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

std::string Hex(std::uint8_t value) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'0', 'x', kDigits[value >> 4], kDigits[value & 0x0f]};
}

std::string WrittenFiles(const RunOutcome& outcome) {
  std::string files;
  for (const OutputResult& output : outcome.outputs) {
    if (output.written) {
      files += " " + output.file.lexically_normal().string();
    }
  }
  return files.empty() ? " nothing" : files;
}

// The importer's note leads with words for the dialog; the summary keeps its plain account of the
// source from here on.
constexpr std::string_view kConvertedFrom = "converted from ";

std::string ShownNote(std::string_view gbkNote) {
  std::string note = platform::GbkToUtf8(gbkNote).value_or(std::string(gbkNote));
  const std::size_t phrase = note.find(kConvertedFrom);
  return phrase == std::string::npos ? note : note.substr(phrase);
}

std::string Notes(const RunOutcome& outcome) {
  if (outcome.notes.empty()) {
    return {};
  }
  std::string notes;
  for (const std::string& note : outcome.notes) {
    notes += (notes.empty() ? " (" : "; ") + ShownNote(note);
  }
  return notes + ")";
}

}  // namespace

std::string FormatDecibels(double decibels) {
  if (std::isinf(decibels)) {
    return decibels > 0 ? "inf" : "-inf";
  }
  constexpr int kDecimals = 2;
  std::array<char, 64> text{};
  auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), decibels,
                                    std::chars_format::fixed, kDecimals);
  return error == std::errc() ? std::string(text.data(), end) : "nan";
}

std::string FormatSummary(const std::filesystem::path& wavPath, const RunOutcome& outcome,
                          std::int32_t ratio, std::uint8_t valpredInitial) {
  return wavPath.string() + ": " + std::to_string(outcome.sampleCount) + " samples" +
         Notes(outcome) + ", " + std::string(RatioName(ratio)) + ", valpred " +
         Hex(valpredInitial) + ", SNR " + FormatDecibels(outcome.signalToNoiseDb) + " dB, wrote" +
         WrittenFiles(outcome) + "\n";
}

}  // namespace velbrin::cli
