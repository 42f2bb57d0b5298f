#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/Encoder.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "codec/SampleLoop.h"
#include "export/FormatSoundBank.h"
#include "export/LargestAvrObject.h"
#include "job/LowerRate.h"
#include "job/RunConversion.h"
#include "job/RunOutcome.h"
#include "job/ShapeClip.h"
#include "platform/FileIdentity.h"
#include "platform/MessageSink.h"
#include "platform/OutputStore.h"

namespace velbrin {

// The most samples a bank's clip may have: 1048.576 s at 8000/s, more than the largest AVR's flash
// holds, and at "8:4" still few enough pieces for the clip table to count in a byte.
inline constexpr std::size_t kLongestBankClip = std::size_t{1} << 23;
static_assert(kLongestBankClip / CodesPerByte(RatioMode::FourBit) <=
              kMostPiecesPerClip * kLargestAvrObject);

// What a bank is made of and how. The name and the clips' tags must have passed
// BankNameClashes; the output folder must exist.
struct BankSettings {
  std::string name;  // a C identifier: the files' stem and the names' prefix
  std::vector<std::filesystem::path> wavPaths;
  // Each recording's enumerator tag, in the same order, when its file name does not give it (a
  // front end's standard input); empty: ClipTag of each file's title.
  std::vector<std::string> tags;
  // Each recording's file when it has no name to compare (a front end's standard input), in the
  // same order; empty or nothing: the name is compared.
  std::vector<std::optional<platform::FileIdentity>> inputFiles;
  std::filesystem::path outputFolder;
  RatioMode ratio = RatioMode::FourBit;      // of every clip, unless there is a budget
  std::optional<std::uint64_t> flashBudget;  // bytes: each clip's ratio is then chosen to fit
  std::optional<std::uint64_t> flashSize;    // bytes: a bank whose codes take more is refused
  BankPlacement placement = BankPlacement::Near;
  std::optional<ArrayStorage> storage;  // the near arrays' keyword; none: the decoder's macros
  bool debug = true;
  Encoder encoder = Encoder::Standard;
  PostFilterChoice filter = PostFilterChoice::Off;  // of every clip: off keeps today's bank
  std::optional<CodingRate> rate;  // of every clip, through the converter; none keeps today's bank
  ClipShaping shaping;             // of every clip
  unsigned jobs = 1;               // clips read and coded at once, each on its own thread
  std::optional<SampleLoop> loop;  // of a bank of one clip, in place of its recording's loop
};

// One clip of a bank, for the summary.
struct BankClipResult {
  std::filesystem::path wavPath;
  platform::Message error;  // why the recording could not be used; empty if it could
  std::error_code reason;   // why the system could not read its file
  std::vector<platform::Message> warnings;  // from reading it
  std::optional<SourceConversion> conversion;
  ShapingReport shaping;
  std::uint32_t sampleCount = 0;  // as read at 8000/s, after trimming
  RatioMode ratio = RatioMode::FourBit;
  std::uint8_t valpredInitial = 0;
  std::optional<PostFilter> filter;  // when the bank was asked to choose one
  std::optional<CodingRate> rate;    // when the bank was asked for one
  std::uint64_t bytes = 0;           // its codes in the bank
  double signalToNoiseDb = 0;        // of what the bank plays, a dropped sample heard as silence
  std::optional<double> recordingSignalToNoiseDb;  // the same against a converted recording
  std::optional<SampleLoop> loop;                  // as the bank stores it
};

enum class BankStatus {
  Completed,      // every clip coded; see `outputs` for what was written
  InputRejected,  // a recording could not be used; nothing was written
  OverBudget,     // even every clip at "8:2" does not fit the budget; nothing was written
  OverFlash,      // the codes take more than the flash size; nothing was written
  TooManyPieces,  // the clips take more pieces than kMostBankPieces; nothing was written
};

struct BankOutcome {
  BankStatus status = BankStatus::Completed;
  std::vector<BankClipResult> clips;        // in the order of the recordings
  std::uint64_t totalBytes = 0;             // with OverBudget: the bytes of every clip at "8:2"
  std::uint64_t totalPieces = 0;            // the pieces the bank's clips take
  std::vector<platform::Message> warnings;  // about the bank as a whole
  std::vector<OutputResult> outputs;        // NAME.h and NAME.c, in the order written

  bool AllWritten() const {
    for (const OutputResult& output : outputs) {
      if (!output.written) {
        return false;
      }
    }
    return true;
  }
};

// Reads and codes every clip, of at most kLongestBankClip samples each (up to settings.jobs at
// once, with the same result as one at a time), chooses the ratios when there is a budget, and
// puts NAME.h and NAME.c of the output folder into the store together (on disk without one).
// Nothing is written unless every clip could be used and the bank fits its budget and its flash
// size. Write failures go to `sink`. A rate takes `converter`: without one every clip is refused.
BankOutcome MakeSoundBank(const BankSettings& settings, platform::MessageSink& sink,
                          const SampleReader& reader, const RateConverter& converter = {});
BankOutcome MakeSoundBank(const BankSettings& settings, platform::MessageSink& sink,
                          const SampleReader& reader, platform::OutputStore& store,
                          const RateConverter& converter = {});

}  // namespace velbrin
