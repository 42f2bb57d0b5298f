#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/BankNames.h"

namespace velbrin {

// Why a bank's names will not do, found before any recording is read; checked in this order.
enum class BankNameProblem {
  NotCIdentifier,         // the bank's name
  NamesTheDecodersFiles,  // the bank's name: NAME.h and NAME.c would replace the decoder's files
  GivesReservedNames,     // the bank's name starts with '_'
  UntaggedTitle,          // a recording's title has no letter or digit to name its clip
  NameClashes,            // the header would declare a name twice
};

struct BankNameRefusal {
  BankNameProblem problem = BankNameProblem::NotCIdentifier;
  std::size_t recording = 0;       // with UntaggedTitle: the first such recording
  std::vector<NameClash> clashes;  // with NameClashes
};

// A bank's recording as the checks take it: how the user gave it, which names it in a clash, and
// its tag (ClipTag of its title), nothing when the title gives none.
struct BankRecordingName {
  std::string label;
  std::optional<std::string> tag;
};

// The first problem of a bank named `bankName` made of `recordings`; nothing when the names will
// do, as MakeSoundBank needs them.
std::optional<BankNameRefusal> CheckBankNames(std::string_view bankName,
                                              std::span<const BankRecordingName> recordings);

// One of a front end's own texts (an English key) in the chosen language and the front end's
// encoding.
using LocalizedText = std::string (*)(std::string_view englishKey);

// The refusal in a front end's words: its own texts through `localized`, and `subject`, in the
// same encoding, the bank's name or (with UntaggedTitle) the recording as the front end shows it.
// A clash names the recordings by their labels.
std::string BankNameRefusalText(const BankNameRefusal& refusal, std::string_view subject,
                                LocalizedText localized);

}  // namespace velbrin
