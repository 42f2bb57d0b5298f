/*
 * Turns a request as typed into settings a run can use, or into the first refusal met. PrepareRun
 * copies the choices that need no check, then passes the request and one shared PreparedRun
 * through the checks in a fixed order. Each check writes its own part of the PreparedRun, and an
 * empty Refusal means that it passed. The bank check copies from the shared settings, so these
 * must be filled before it runs.
 */
#include "job/PrepareRun.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "job/DecimalNumber.h"
#include "job/OutputNames.h"
#include "platform/ComposeMessage.h"
#include "platform/LocalTime.h"

namespace velbrin {
namespace {

using platform::Compose;
using platform::MessageText;
using platform::VerbatimText;

// The check that found nothing wrong.
using Refusal = std::optional<RequestRefusal>;

RequestRefusal Refuse(RequestField field, platform::Message message) {
  RequestRefusal refusal;
  refusal.field = field;
  refusal.message = std::move(message);
  return refusal;
}

RequestRefusal RefuseName(BaseNameProblem problem) {
  RequestRefusal refusal = Refuse(RequestField::Name, BaseNameRefusal(problem));
  refusal.nameProblem = problem;
  return refusal;
}

// What is wrong with the name as text comes before its use: one name for several recordings,
// then whether the headers' encoding holds it.
Refusal CheckName(const RunRequest& request, PreparedRun& run) {
  // With no name typed, baseName stays empty and any number of recordings passes.
  if (!request.name) {
    return std::nullopt;
  }
  // The text is checked as UTF-8, as it was typed, so a fault in the name itself is told before
  // the clash with several recordings.
  if (std::optional<BaseNameProblem> problem =
          BaseNameProblemOf(*request.name, platform::TextEncoding::Utf8)) {
    return RefuseName(*problem);
  }
  if (request.recordings.size() > 1) {
    return Refuse(RequestField::Name, MessageText("only with a single WAV"));
  }
  // The same name is now put into the encoding asked for, which may lack a character that UTF-8
  // holds.
  std::variant<platform::FileText, BaseNameProblem> name =
      BaseNameOf(*request.name, request.textEncoding);
  if (const BaseNameProblem* problem = std::get_if<BaseNameProblem>(&name)) {
    return RefuseName(*problem);
  }
  run.baseName = std::get<platform::FileText>(std::move(name));
  return std::nullopt;
}

Refusal CheckOutputs(const RunRequest& request, PreparedRun& run) {
  if (!request.outputs) {
    return std::nullopt;
  }
  // The lists gather in one set that starts empty, so typed lists replace the default outputs
  // instead of adding to them. The settings take the set only once every list has passed.
  OutputSet outputs = OutputSet::None();
  for (const std::string& list : *request.outputs) {
    if (const std::optional<std::string_view> unknown = SelectOutputList(list, outputs)) {
      return Refuse(RequestField::Outputs,
                    Compose("unknown output \"{0}\" (known: {1})",
                            {VerbatimText{std::string(*unknown)}, VerbatimText{OutputNameList()}}));
    }
  }
  run.settings.outputs = outputs;
  return std::nullopt;
}

// A count of bytes as typed: decimal digits, nothing else.
std::variant<std::uint64_t, RequestRefusal> Bytes(RequestField field, const std::string& typed) {
  const auto parsed = ParseDecimalNumber(typed);
  if (const auto* bytes = std::get_if<std::uint64_t>(&parsed)) {
    return *bytes;
  }
  const VerbatimText shown{typed};
  // Not a number here means that parsed holds a NumberRefusal, so std::get cannot throw. Digits
  // that are too large and text that is no number get different messages.
  return Refuse(field,
                std::get<NumberRefusal>(parsed) == NumberRefusal::OutOfRange
                    ? Compose("{0} is out of range", {shown})
                    : Compose("\"{0}\" is not a number of bytes in decimal digits", {shown}));
}

// Writes to bytes only when a number was typed and accepted; otherwise the field keeps the value
// it had in BankSettings.
Refusal TakeBytes(RequestField field, const std::optional<std::string>& typed,
                  std::optional<std::uint64_t>& bytes) {
  if (!typed) {
    return std::nullopt;
  }
  std::variant<std::uint64_t, RequestRefusal> parsed = Bytes(field, *typed);
  if (RequestRefusal* refusal = std::get_if<RequestRefusal>(&parsed)) {
    return std::move(*refusal);
  }
  bytes = std::get<std::uint64_t>(parsed);
  return std::nullopt;
}

// The largest sample number a loop's bounds hold.
constexpr std::uint64_t kLastSampleNumber = std::numeric_limits<std::uint32_t>::max();

bool OutOfRange(const std::variant<std::uint64_t, NumberRefusal>& parsed) {
  return std::holds_alternative<NumberRefusal>(parsed) &&
         std::get<NumberRefusal>(parsed) == NumberRefusal::OutOfRange;
}

std::variant<SampleLoop, RequestRefusal> Loop(const std::string& text, std::size_t recordings) {
  if (recordings != 1) {
    return Refuse(
        RequestField::Loop,
        Compose("--loop gives the loop of a bank of one recording, not of {0}", {recordings}));
  }
  // The text is split at the first colon: "100:200" gives the loop 100 to 200. Both numbers are
  // held to kLastSampleNumber, so the casts to 32 bits lose nothing.
  if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
    const auto start = ParseDecimalNumber(text.substr(0, colon), kLastSampleNumber);
    const auto end = ParseDecimalNumber(text.substr(colon + 1), kLastSampleNumber);
    const auto* first = std::get_if<std::uint64_t>(&start);
    const auto* last = std::get_if<std::uint64_t>(&end);
    if (first != nullptr && last != nullptr) {
      return SampleLoop{static_cast<std::uint32_t>(*first), static_cast<std::uint32_t>(*last)};
    }
    // The range is blamed only when both sides are numbers in form. "5:4294967296" is told that
    // the most is 4294967295, while "x:4294967296" falls through to the message about START:END.
    if ((first != nullptr || OutOfRange(start)) && (last != nullptr || OutOfRange(end))) {
      return Refuse(RequestField::Loop,
                    Compose("\"{0}\": a sample number is out of range (at most {1})",
                            {VerbatimText{text}, kLastSampleNumber}));
    }
  }
  return Refuse(RequestField::Loop,
                Compose("\"{0}\" is not START:END, two sample numbers", {VerbatimText{text}}));
}

// What only a bank takes, and what it cannot take together.
Refusal CheckBankOptions(const RunRequest& request, const RequestedBank& asked) {
  if (request.recordings.empty()) {
    return Refuse(RequestField::Recordings, MessageText("a bank needs at least one recording"));
  }
  // This and the storage check below ask the request, not run.settings, where SharedSettings has
  // already put a default in place of a missing choice and the two cases look alike.
  if (asked.flashBudget && request.ratio) {
    return Refuse(RequestField::FlashBudget,
                  MessageText("a flash budget chooses each clip's ratio: give no ratio with it"));
  }
  if (asked.far && request.storage) {
    return Refuse(RequestField::Storage,
                  MessageText("far data is read with far reads: give no storage with it"));
  }
  if (std::optional<BankNameRefusal> names = CheckBankNames(asked.name, asked.recordings)) {
    // An untagged title or a clash of names is mended at the recordings, any other problem at the
    // bank's own name, so the refusal points there.
    const bool aboutRecordings = names->problem == BankNameProblem::UntaggedTitle ||
                                 names->problem == BankNameProblem::NameClashes;
    RequestRefusal refusal =
        Refuse(aboutRecordings ? RequestField::Recordings : RequestField::Bank, {});
    refusal.bankNames = std::move(*names);
    return refusal;
  }
  return std::nullopt;
}

Refusal CheckBank(const RunRequest& request, PreparedRun& run) {
  if (!request.bank) {
    return std::nullopt;
  }
  const RequestedBank& asked = *request.bank;
  if (Refusal refusal = CheckBankOptions(request, asked)) {
    return refusal;
  }
  BankSettings bank;
  if (Refusal refusal = TakeBytes(RequestField::FlashBudget, asked.flashBudget, bank.flashBudget)) {
    return refusal;
  }
  if (Refusal refusal = TakeBytes(RequestField::FlashSize, asked.flashSize, bank.flashSize)) {
    return refusal;
  }
  if (asked.loop) {
    std::variant<SampleLoop, RequestRefusal> loop = Loop(*asked.loop, request.recordings.size());
    if (RequestRefusal* refusal = std::get_if<RequestRefusal>(&loop)) {
      return std::move(*refusal);
    }
    bank.loop = std::get<SampleLoop>(loop);
  }
  bank.name = asked.name;
  // A recording without a tag still adds an entry, so that tags and recordings keep the same
  // positions.
  for (const BankRecordingName& recording : asked.recordings) {
    bank.tags.push_back(recording.tag.value_or(""));
  }
  const RunSettings& settings = run.settings;
  bank.outputFolder = settings.outputFolder;
  bank.ratio = settings.ratio;
  bank.placement = asked.far ? BankPlacement::Far : BankPlacement::Near;
  // Taken from the request so that a missing choice stays missing; settings.storage would hand the
  // bank a single run's default as if it had been asked for.
  bank.storage = request.storage;
  bank.debug = settings.debug;
  bank.encoder = settings.encoder;
  bank.filter = settings.filter;
  if (settings.rate != CodingRate::Full) {
    bank.rate = settings.rate;  // 8000/s is the bank as it always was, with no column
  }
  bank.shaping = settings.shaping;
  // The bank is built aside and stored last, so run.bank is set only when every bank check has
  // passed.
  run.bank = std::move(bank);
  return std::nullopt;
}

// A bank shows no date, but is refused the same values, as a build script sets one for both.
Refusal CheckDate(const RunRequest& request, PreparedRun& run) {
  std::variant<platform::HeaderDate, platform::Message> date =
      platform::HeaderDateFromSourceDateEpoch(request.date);
  if (platform::Message* problem = std::get_if<platform::Message>(&date)) {
    return Refuse(RequestField::Date, std::move(*problem));
  }
  run.settings.date = std::get<platform::HeaderDate>(date);
  return std::nullopt;
}

// A missing ratio or storage keeps the default that RunSettings itself gives. Outputs and date are
// left to their checks, and the base name goes to PreparedRun instead.
RunSettings SharedSettings(const RunRequest& request) {
  RunSettings settings;
  settings.outputFolder = request.outputFolder;
  settings.ratio = request.ratio.value_or(settings.ratio);
  settings.debug = request.debug;
  settings.encoder = request.encoder;
  settings.filter = request.filter;
  settings.rate = request.rate;
  settings.shaping = request.shaping;
  settings.storage = request.storage.value_or(settings.storage);
  return settings;
}

}  // namespace

std::variant<PreparedRun, RequestRefusal> PrepareRun(const RunRequest& request) {
  PreparedRun run;
  run.settings = SharedSettings(request);
  // The order decides which refusal is shown when several apply: a request with a bad name and a
  // bad date is refused for the name. On a refusal the partly filled run is dropped.
  for (const auto check : {CheckName, CheckOutputs, CheckBank, CheckDate}) {
    if (Refusal refusal = check(request, run)) {
      return std::move(*refusal);
    }
  }
  return run;
}

}  // namespace velbrin
