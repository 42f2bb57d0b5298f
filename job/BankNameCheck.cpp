#include "job/BankNameCheck.h"

#include "export/CIdentifier.h"
#include "platform/ComposeMessage.h"

namespace velbrin {
namespace {

using platform::FillPlaceholders;
using platform::MessageId;

std::optional<BankNameProblem> BankNameProblemOf(std::string_view bankName) {
  if (!IsCIdentifier(bankName)) {
    return BankNameProblem::NotCIdentifier;
  }
  if (NamesTheDecodersFiles(bankName)) {
    return BankNameProblem::NamesTheDecodersFiles;
  }
  if (GivesReservedNames(bankName)) {
    return BankNameProblem::GivesReservedNames;
  }
  return std::nullopt;
}

std::string DeclarationText(const Declaration& declaration, LocalizedText localized) {
  const std::vector<std::string> source{declaration.source};
  switch (declaration.declarer) {
    case Declarer::Macro:
      return declaration.source;
    case Declarer::IncludeGuard:
      return localized(MessageId("the header's guard"));
    case Declarer::ClipCount:
      return localized(MessageId("the clip count"));
    case Declarer::BankBytes:
      return localized(MessageId("the bank's byte count"));
    case Declarer::ClipEnumerator:
      return FillPlaceholders(localized(MessageId("{0}'s enumerator")), source);
    case Declarer::ClipSamples:
      return FillPlaceholders(localized(MessageId("{0}'s sample count")), source);
    case Declarer::ClipBytes:
      return FillPlaceholders(localized(MessageId("{0}'s byte count")), source);
    case Declarer::ClipLoopStart:
      return FillPlaceholders(localized(MessageId("{0}'s loop start")), source);
    case Declarer::ClipLoopEnd:
      return FillPlaceholders(localized(MessageId("{0}'s loop end")), source);
  }
  return declaration.source;
}

// "SOUNDS_COUNT: the clip count and count.wav's enumerator". The separators are whole keys: a
// template of nothing but placeholders would match every composed message.
std::string ClashText(const NameClash& clash, LocalizedText localized) {
  std::string text = clash.name + ": " + DeclarationText(clash.declarations.front(), localized);
  for (std::size_t i = 1; i < clash.declarations.size(); ++i) {
    const bool last = i + 1 == clash.declarations.size();
    text += localized(last ? MessageId(" and ") : MessageId(", ")) +
            DeclarationText(clash.declarations[i], localized);
  }
  return text;
}

std::string ClashesText(const std::vector<NameClash>& clashes, LocalizedText localized) {
  std::string text = localized(MessageId("the bank would declare a name twice:"));
  for (const NameClash& clash : clashes) {
    text += "\n  " + ClashText(clash, localized);
  }
  return text + "\n" + localized(MessageId("rename the recordings or the bank"));
}

}  // namespace

std::optional<BankNameRefusal> CheckBankNames(std::string_view bankName,
                                              std::span<const BankRecordingName> recordings) {
  if (const std::optional<BankNameProblem> problem = BankNameProblemOf(bankName)) {
    return BankNameRefusal{.problem = *problem, .recording = 0, .clashes = {}};
  }
  std::vector<TaggedClip> tagged;
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    if (!recordings[i].tag) {
      return BankNameRefusal{
          .problem = BankNameProblem::UntaggedTitle, .recording = i, .clashes = {}};
    }
    tagged.push_back({recordings[i].label, *recordings[i].tag});
  }
  std::vector<NameClash> clashes = BankNameClashes(BankNames(bankName), tagged);
  if (clashes.empty()) {
    return std::nullopt;
  }
  return BankNameRefusal{.problem = BankNameProblem::NameClashes, .clashes = std::move(clashes)};
}

std::string BankNameRefusalText(const BankNameRefusal& refusal, std::string_view subject,
                                LocalizedText localized) {
  const std::vector<std::string> values{std::string(subject)};
  switch (refusal.problem) {
    case BankNameProblem::NotCIdentifier:
      return FillPlaceholders(localized(MessageId("\"{0}\" is not a C identifier")), values);
    case BankNameProblem::NamesTheDecodersFiles:
      return FillPlaceholders(
          localized(MessageId("\"{0}\" is the name of the decoder's files, velbrin_decoder.h and "
                              "velbrin_decoder.c, which the bank would replace")),
          values);
    case BankNameProblem::GivesReservedNames:
      return FillPlaceholders(localized(MessageId("\"{0}\" starts with '_': the bank's names would "
                                                  "be ones C reserves to the compiler")),
                              values);
    case BankNameProblem::UntaggedTitle:
      return FillPlaceholders(
          localized(MessageId(
              "{0}: the file's title has no letter or digit to name its clip in the bank")),
          values);
    case BankNameProblem::NameClashes:
      return ClashesText(refusal.clashes, localized);
  }
  return {};
}

}  // namespace velbrin
