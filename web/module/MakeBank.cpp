#include "MakeBank.h"

#include <algorithm>

#include "ClipDate.h"
#include "CollectingSink.h"
#include "MemoryFolder.h"
#include "export/BankNames.h"
#include "export/CIdentifier.h"
#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"

namespace velbrin::web {
namespace {

using platform::FillPlaceholders;
using platform::Translate;

// The command line's checks of a bank's names, with its texts; empty when the names will do.
std::string NameRefusal(const BankRequest& request) {
  if (!IsCIdentifier(request.settings.name)) {
    return FillPlaceholders(Translate("\"{0}\" is not a C identifier"), {request.settings.name});
  }
  const std::string& name = request.settings.name;
  if (NamesTheDecodersFiles(name)) {
    return FillPlaceholders(Translate("\"{0}\" is the name of the decoder's files, "
                                      "velbrin_decoder.h and velbrin_decoder.c, which the bank "
                                      "would replace"),
                            {name});
  }
  if (GivesReservedNames(name)) {
    return FillPlaceholders(Translate("\"{0}\" starts with '_': the bank's names would be ones C "
                                      "reserves to the compiler"),
                            {name});
  }
  std::vector<TaggedClip> tagged;
  for (const Recording& clip : request.clips) {
    const std::optional<std::string> tag = FileTitleTag(clip.fileName);
    if (!tag) {
      return FillPlaceholders(
          Translate("{0}: the file's title has no letter or digit to name its clip in the bank"),
          {clip.fileName});
    }
    tagged.push_back({clip.fileName, *tag});
  }
  const std::vector<NameClash> clashes = BankNameClashes(BankNames(name), tagged);
  if (clashes.empty()) {
    return {};
  }
  std::string text = Translate("the bank would declare a name twice:");
  // The names alone: what declares each twice the command line spells out.
  for (const NameClash& clash : clashes) {
    text += "\n  " + clash.name;
  }
  return text + "\n" + Translate("rename the recordings or the bank");
}

// As the command line says it (its English is the catalogue's key).
platform::Message OverBudget(const BankSettings& settings, const BankOutcome& outcome) {
  const std::uint64_t budget = settings.flashBudget.value_or(0);
  return platform::Compose(
      "the clips take {0} bytes even all at 8:2, {1} more than the flash budget of {2}; nothing "
      "was written",
      {outcome.totalBytes, outcome.totalBytes - budget, budget});
}

}  // namespace

BankResult MakeBank(const BankRequest& request) {
  BankResult result;
  result.refusal = NameRefusal(request);
  if (!result.refusal.empty()) {
    return result;
  }
  const MemoryFolder folder;
  const ClipDate date(request.date);
  BankSettings settings = request.settings;
  settings.outputFolder = folder.Path();
  settings.wavPaths.clear();
  for (const Recording& clip : request.clips) {
    settings.wavPaths.push_back(std::filesystem::path("/clips") / clip.fileName);
  }
  const SampleReader reader = [&request, &settings](std::span<std::uint8_t> samples,
                                                    const std::filesystem::path& path) {
    const auto at = std::find(settings.wavPaths.begin(), settings.wavPaths.end(), path);
    return ReadRecording(request.clips[static_cast<std::size_t>(at - settings.wavPaths.begin())],
                         samples);
  };
  CollectingSink sink;
  result.outcome = MakeSoundBank(settings, sink, reader);
  result.errors = sink.Errors();
  if (result.outcome.status == BankStatus::OverBudget) {
    result.errors.push_back(OverBudget(settings, result.outcome));
  }
  for (const OutputResult& output : result.outcome.outputs) {
    if (output.written) {
      result.files.push_back({output.file.filename().string(), FileContents(output.file)});
    }
  }
  return result;
}

}  // namespace velbrin::web
