#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/PostFilter.h"
#include "job/RunOutcome.h"
#include "platform/Message.h"

namespace velbrin::cli {

// "1 sample", "2 samples": a count and its noun, plural unless the count is one.
std::string Counted(std::uint64_t count, std::string_view noun);

// One line of the summary as a message that no catalogue holds, as it reads the same in every
// language: its parts in order, each a path, shown as the system spells it, or text shown as it
// is, and a line break.
using SummaryPart = std::variant<std::filesystem::path, std::string>;
platform::Message SummaryLine(const std::vector<SummaryPart>& parts);

// " adpcm_tone.h tone.out": the files written, each after a space, " nothing" when there are none.
void AddWrittenFiles(std::span<const OutputResult> outputs, std::vector<SummaryPart>& parts);

// The encoder after the ratio, " optimal encoder"; the standard one goes unsaid, as it always did.
std::string FormatEncoder(Encoder encoder);

// ", two-tap post filter" or ", no post filter"; nothing when the run did not choose one.
std::string FilterNote(std::optional<PostFilter> filter);

// ", coded at 4000/s" for a lower rate, saying so where the optimal search was not exact;
// nothing at 8000/s, as before the lower rates.
std::string RateNote(CodingRate rate, Encoder encoder, std::optional<PostFilter> filter);

// A start predictor as the summary shows it, "0x80".
std::string FormatPredictor(std::uint8_t value);

// What the importer did, as the summary says it after the sample count: " (converted from 16-bit,
// 2 channels, 44100 Hz)"; empty for a recording taken as it was.
std::string FormatConversion(const std::optional<SourceConversion>& conversion);

// A signal-to-noise ratio in dB with two decimals, "inf" or "-inf"; never locale-dependent.
std::string FormatDecibels(double decibels);
// "SNR 21.40 dB"; for a converted recording the figure against the recording first, the one
// against its 8-bit samples beside it.
// ", trimmed 812 samples (800 leading, 12 trailing), normalized by +12.04 dB"; nothing when the
// clip was taken as read.
std::string FormatShaping(const ShapingReport& shaping);
std::string FormatSignalToNoise(double eightBitDb, std::optional<double> recordingDb);

// The line a completed run prints, as a message and as the console shows it, ending in a line
// break, for example
// "song.wav: 1000 samples, 8:4, valpred 0x80, SNR 23.41 dB, wrote adpcm_song.h song.out".
// What the importer did to the input follows the sample count in parentheses ("4000 samples
// (converted from 16-bit, 2 channels, 44100 Hz), 8:4, ..."). Only the outputs written are listed
// ("wrote nothing" when there are none). Names that would break the line are quoted (ShownName).
platform::Message SummaryOf(const std::filesystem::path& wavPath, const RunOutcome& outcome);
std::string FormatSummary(const std::filesystem::path& wavPath, const RunOutcome& outcome);

}  // namespace velbrin::cli
