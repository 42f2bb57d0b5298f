#pragma once

#include <filesystem>
#include <string>

#include "job/MakeSoundBank.h"

namespace velbrin::cli {

// A bank's clip as the summary shows it, in the locale's encoding with a line break:
// "door.wav: 4000 samples, 0.500 s, 8:4, valpred 0x80, SNR 21.37 dB, 2000 bytes", what the
// importer did following the sample count and the encoder the ratio, as in a single run's summary.
std::string FormatBankClipLine(const BankClipResult& clip, Encoder encoder);

// The bank's own line, for example "bank sounds: 3 clips, 7000 bytes, 1000 of a budget of 8000
// left, wrote sounds.h sounds.c" (the budget only when there is one, and only the files
// written).
std::string FormatBankLine(const BankSettings& settings, const BankOutcome& outcome);

}  // namespace velbrin::cli
