#pragma once

#include <optional>
#include <variant>

#include "job/BankNameCheck.h"
#include "job/BaseNameRule.h"
#include "job/MakeSoundBank.h"
#include "job/RunRequest.h"
#include "job/RunSettings.h"
#include "platform/FileText.h"
#include "platform/Message.h"

namespace velbrin {

// The part of a request a refusal is about, so that a front end can point at its own control.
enum class RequestField {
  Name,
  Outputs,
  Date,
  Recordings,
  Ratio,
  Storage,
  Bank,
  FlashBudget,
  FlashSize,
  Loop,
};

// Why a request cannot run. A bank's names are refused as the front end shows its recordings
// (BankNameRefusalText); every other refusal is `message`.
struct RequestRefusal {
  RequestField field = RequestField::Name;
  platform::Message message;
  std::optional<BaseNameProblem> nameProblem;  // with Name
  std::optional<BankNameRefusal> bankNames;    // with Bank or Recordings
};

// A request that will run: the settings every recording shares (wavPath is the caller's, one
// recording at a time), the typed name's form in the headers' encoding, and the bank's settings
// when a bank was asked for (its recordings' paths, files and job count are the caller's).
struct PreparedRun {
  RunSettings settings;
  std::optional<platform::FileText> baseName;
  std::optional<BankSettings> bank;
};

// Every check of a request, in one order for every front end.
std::variant<PreparedRun, RequestRefusal> PrepareRun(const RunRequest& request);

}  // namespace velbrin
