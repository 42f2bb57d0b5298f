#include "cli/BankCommandLine.h"

#include <vector>

#include "cli/ConsoleText.h"
#include "export/BankNames.h"
#include "export/CIdentifier.h"
#include "platform/MessageLanguage.h"

namespace velbrin::cli {
namespace {

constexpr std::string_view kBank = "--bank";

std::vector<TaggedClip> TaggedClips(const std::vector<std::filesystem::path>& wavPaths) {
  std::vector<TaggedClip> clips;
  for (const std::filesystem::path& wavPath : wavPaths) {
    const std::optional<std::string> tag = ClipTag(wavPath.stem().string());
    if (!tag) {
      throw CLI::ValidationError(
          "WAV", Localized("{0}: the file's title has no letter or digit to name its clip in the "
                           "bank",
                           {wavPath.string()}));
    }
    clips.push_back({wavPath.string(), *tag});
  }
  return clips;
}

void RefuseClashes(const BankNames& names, const std::vector<TaggedClip>& clips) {
  const std::vector<std::string> clashes = BankNameClashes(names, clips);
  if (clashes.empty()) {
    return;
  }
  std::string text = Localized("the bank would declare a name twice:");
  for (const std::string& clash : clashes) {
    text += "\n  " + clash;
  }
  throw CLI::ValidationError("WAV", text + "\n" + Localized("rename the recordings or the bank"));
}

}  // namespace

void AddBankOptions(CLI::App& app, BankArguments& arguments) {
  CLI::Option* bank =
      app.add_option(std::string(kBank), arguments.name,
                     platform::Translate("write the clips as one sound bank for the firmware, "
                                         "NAME.h and NAME.c, instead of a header per clip"))
          ->type_name("NAME")
          ->excludes("--name")
          ->excludes("--outputs");
  app.add_option("--flash-budget", arguments.flashBudget,
                 platform::Translate("with --bank: choose each clip's ratio so that the bank's "
                                     "codes fit in BYTES with the least total squared error"))
      ->type_name("BYTES")
      ->needs(bank)
      ->excludes("--ratio");
  app.add_option("--flash-size", arguments.flashSize,
                 platform::Translate("with --bank: refuse a bank whose codes take more than BYTES, "
                                     "the flash of the device (262144 for an ATmega2560)"))
      ->type_name("BYTES")
      ->needs(bank);
  app.add_flag("--far", arguments.far,
               platform::Translate("with --bank: keep the data past the first 64 KB of program "
                                   "memory (ATmega1280, ATmega2560), read with far reads"))
      ->needs(bank)
      ->excludes("--storage");
}

bool MakesBank(const CLI::App& app) {
  return app.count(std::string(kBank)) > 0;
}

void AddBankSettings(const CLI::App& app, const BankArguments& arguments, CliOptions& options) {
  if (!MakesBank(app)) {
    return;
  }
  if (!IsCIdentifier(arguments.name)) {
    throw CLI::ValidationError(std::string(kBank),
                               Localized("\"{0}\" is not a C identifier", {arguments.name}));
  }
  const BankNames names(arguments.name);
  RefuseClashes(names, TaggedClips(options.wavPaths));
  BankSettings bank;
  bank.name = arguments.name;
  bank.wavPaths = options.wavPaths;
  bank.outputFolder = options.settings.outputFolder;
  bank.ratio = options.settings.ratio;
  if (app.count("--flash-budget") > 0) {
    bank.flashBudget = arguments.flashBudget;
  }
  if (app.count("--flash-size") > 0) {
    bank.flashSize = arguments.flashSize;
  }
  bank.placement = arguments.far ? BankPlacement::Far : BankPlacement::Near;
  if (app.count("--storage") > 0) {
    bank.storage = options.settings.storage;
  }
  bank.debug = options.settings.debug;
  bank.encoder = options.settings.encoder;
  bank.shaping = options.settings.shaping;
  bank.jobs = options.jobs;
  options.bank = std::move(bank);
}

}  // namespace velbrin::cli
