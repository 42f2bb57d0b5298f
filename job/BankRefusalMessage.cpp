#include "job/BankRefusalMessage.h"

#include "platform/ComposeMessage.h"

namespace velbrin {
namespace {

platform::Message OverBudget(const BankSettings& settings, const BankOutcome& outcome) {
  const std::uint64_t budget = settings.flashBudget.value_or(0);
  if (settings.rate) {  // the smallest a clip takes is at the lowest rate the budget may choose
    return platform::Compose(
        "the clips take {0} bytes even all at 8:2 and {3}/s, {1} more than the flash budget of "
        "{2}; nothing was written",
        {outcome.totalBytes, outcome.totalBytes - budget, budget,
         SamplesPerSecond(*settings.rate)});
  }
  return platform::Compose(
      "the clips take {0} bytes even all at 8:2, {1} more than the flash budget of {2}; nothing "
      "was written",
      {outcome.totalBytes, outcome.totalBytes - budget, budget});
}

platform::Message OverFlash(const BankSettings& settings, const BankOutcome& outcome) {
  const std::uint64_t flash = settings.flashSize.value_or(0);
  return platform::Compose(
      "the bank's codes take {0} bytes, {1} more than the flash size of {2}; nothing was written",
      {outcome.totalBytes, outcome.totalBytes - flash, flash});
}

platform::Message TooManyPieces(const BankOutcome& outcome) {
  return platform::Compose(
      "the clips take {0} pieces, more than the {1} one bank can number; nothing was written: "
      "make two banks",
      {outcome.totalPieces, std::uint64_t{kMostBankPieces}});
}

}  // namespace

platform::Message BankRefusalMessage(const BankSettings& settings, const BankOutcome& outcome) {
  switch (outcome.status) {
    case BankStatus::InputRejected:
      return platform::MessageText("a recording could not be used; nothing was written");
    case BankStatus::OverBudget:
      return OverBudget(settings, outcome);
    case BankStatus::OverFlash:
      return OverFlash(settings, outcome);
    case BankStatus::TooManyPieces:
      return TooManyPieces(outcome);
    case BankStatus::Completed:
      break;
  }
  return {};
}

}  // namespace velbrin
