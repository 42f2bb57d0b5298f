// The module's interface to the page (embind): plain JavaScript objects in, plain objects out.
// Everything it reads of a request is named here once; the page's own API (velbrin-api.js) builds
// the requests.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ConvertClip.h"
#include "MakeBank.h"
#include "PageLanguage.h"
#include "PreviewClip.h"
#include "Recording.h"
#include "export/BankNames.h"
#include "job/BankNameCheck.h"
#include "job/BaseNameRule.h"
#include "job/EncoderNames.h"
#include "job/Options.h"
#include "job/OutputNames.h"
#include "job/PostFilterNames.h"
#include "job/PrepareRun.h"
#include "job/RatioNames.h"
#include "job/SignalToNoise.h"
#include "job/StorageNames.h"
#include "job/TextEncodingNames.h"
#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"
#include "platform/TextEncoding.h"
#include "platform/Version.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::web {
namespace {

using emscripten::val;

// A request the program refuses, in its own words: the API's promise rejects with them.
[[noreturn]] void Refuse(const platform::Message& message) {
  val::global("Error").new_(message.Rendered()).throw_();
}

platform::VerbatimText Shown(const val& given) {
  return platform::VerbatimText{val::global("String")(given).as<std::string>()};
}

// The page's key of the option that fills `setting`, as the options table names it.
std::string Key(OptionSetting setting) {
  return std::string(RowOf(setting).pageKey);
}

bool Given(const val& options, const std::string& field) {
  const val given = options[field];
  return !given.isUndefined() && !given.isNull();
}

std::string Text(const val& options, const std::string& field) {
  const val given = options[field];
  if (!given.isString()) {
    Refuse(platform::Compose("{0}: a text is wanted", {platform::VerbatimText{field}}));
  }
  return given.as<std::string>();
}

bool Flag(const val& options, const std::string& field, bool otherwise) {
  if (!Given(options, field)) {
    return otherwise;
  }
  const val given = options[field];
  if (given.typeOf().as<std::string>() != "boolean") {
    Refuse(platform::Compose("{0}: true or false is wanted", {platform::VerbatimText{field}}));
  }
  return given.as<bool>();
}

// A choice, by the name velbrin-cli takes for it, or a switch's tick, under its row's key, into
// the request as the row fills it; nothing when the request leaves it out.
void FillFromRow(const val& options, const OptionRow& row, RunRequest& request) {
  const std::string field(row.pageKey);
  if (row.fill.tick != nullptr) {
    row.fill.tick(request, Flag(options, field, false));
    return;
  }
  if (row.fill.choice == nullptr || !Given(options, field)) {
    return;
  }
  const val given = options[field];
  if (given.isString() && row.fill.choice(request, given.as<std::string>())) {
    return;
  }
  std::string known;
  for (std::string_view name : row.choices()) {
    known += (known.empty() ? "" : ", ") + std::string(name);
  }
  Refuse(platform::Compose(
      "{0}: {1} is not one of {2}",
      {platform::VerbatimText{field}, Shown(given), platform::VerbatimText{known}}));
}

// A number as its decimal text, so that the command line's rule for the same value decides.
std::optional<std::string> NumberText(const val& options, const std::string& field) {
  if (!Given(options, field)) {
    return std::nullopt;
  }
  const val given = options[field];
  if (!given.isNumber() && !given.isString()) {
    Refuse(platform::Compose("{0}: a number is wanted", {platform::VerbatimText{field}}));
  }
  return val::global("String")(given).as<std::string>();
}

// velbrin-cli's -t names, as one list ("adpcm.h,out", "all") or an array of them; nothing when
// the request leaves them out.
std::optional<std::vector<std::string>> OutputLists(const val& options) {
  const std::string field = Key(OptionSetting::Outputs);
  if (!Given(options, field)) {
    return std::nullopt;
  }
  const val given = options[field];
  if (given.isString()) {
    return std::vector{given.as<std::string>()};
  }
  const auto refuse = [&field] {
    Refuse(platform::Compose("{0}: a list of outputs is wanted", {platform::VerbatimText{field}}));
  };
  if (!val::global("Array").call<bool>("isArray", given)) {
    refuse();
  }
  std::vector<std::string> lists;
  for (const val& item : emscripten::vecFromJSArray<val>(given)) {
    if (!item.isString()) {
      refuse();
    }
    lists.push_back(item.as<std::string>());
  }
  return lists;
}

std::vector<std::uint8_t> Bytes(const val& array) {
  // Copies the page's array into the module's memory; the vector no longer depends on the
  // JavaScript object afterwards.
  return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

val ByteArray(std::span<const std::uint8_t> bytes) {
  // The memory view only points into the module's heap, and it would go stale once the vector is
  // freed or the heap grows. Calling slice makes a copy that JavaScript owns.
  return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

std::string Translated(const platform::Message& message) {
  return message.Rendered();
}

val TranslatedList(const std::vector<platform::Message>& messages) {
  val list = val::array();
  for (const platform::Message& message : messages) {
    list.call<void>("push", Translated(message));
  }
  return list;
}

// {fileName, bytes, decoded?: {samples, source, bitsPerSample, channels, sampleRate}}
Recording RecordingOf(const val& given) {
  Recording recording{given["fileName"].as<std::string>(), Bytes(given["bytes"]), std::nullopt};
  const val decoded = given["decoded"];
  // The page adds decoded only when it has samples of its own to offer; otherwise the recording
  // carries just its name and bytes.
  if (!decoded.isUndefined() && !decoded.isNull()) {
    // The request has no clipping count, so it starts at 0 here.
    recording.decoded = BrowserDecoded{
        emscripten::convertJSArrayToNumberVector<float>(decoded["samples"]),
        SourceConversion{.source = decoded["source"].as<std::string>(),
                         .bitsPerSample = decoded["bitsPerSample"].as<std::uint32_t>(),
                         .channels = decoded["channels"].as<std::uint32_t>(),
                         .sampleRate = decoded["sampleRate"].as<std::uint32_t>(),
                         .clippedSamples = 0}};
  }
  return recording;
}

val FilesOf(const std::vector<OutputFileBytes>& files) {
  val list = val::array();
  for (const OutputFileBytes& file : files) {
    val entry = val::object();
    entry.set("name", file.name);
    // The bytes are copied for the page, because the vectors in files are destroyed when the
    // calling function returns.
    entry.set("bytes", ByteArray(file.bytes));
    list.call<void>("push", entry);
  }
  return list;
}

val ConversionOf(const std::optional<SourceConversion>& conversion) {
  // Null tells the page that the samples were not converted. Otherwise it gets just the
  // description and the clipping count; rate and channels are not passed as separate fields.
  if (!conversion) {
    return val::null();
  }
  val shown = val::object();
  shown.set("source", conversion->source);
  shown.set("clippedSamples", conversion->clippedSamples);
  return shown;
}

val NeedsDecoding(val recording) {
  return val(NeedsBrowserDecoding(RecordingOf(recording)));
}

val HoldsInGbk(std::string utf8) {
  return val(platform::Utf8ToGbk(utf8).has_value());
}

// What a conversion, its preview and a bank all take: {ratio, debug, encoder, filter, trim,
// normalize, storage, date}, each of the type it needs; PrepareRun checks the rest.
RunRequest SharedRequest(const val& options) {
  RunRequest request;
  for (const OptionRow& row : kOptions) {
    if (!Offers(row.offeredBy, FrontEnd::Page) || row.setting == OptionSetting::TextEncoding) {
      continue;  // a bank's text takes no encoding
    }
    if (row.setting == OptionSetting::NoDebug) {
      // The page's key is the dialog's "bebug" box, which the command line's switch clears.
      request.debug = Flag(options, Key(OptionSetting::NoDebug), request.debug);
    } else {
      FillFromRow(options, row, request);
    }
  }
  request.date = NumberText(options, "date");
  return request;
}

// {recording, name, ratio, debug, encoder, filter, outputs, trim, normalize, storage,
// textEncoding}, as a conversion and its preview take it.
RunRequest ClipRequest(const val& options) {
  RunRequest request = SharedRequest(options);
  request.outputs = OutputLists(options);
  FillFromRow(options, RowOf(OptionSetting::TextEncoding), request);
  request.name = Text(options, Key(OptionSetting::Name));
  request.recordings.resize(1);  // one recording, whose bytes the module reads
  return request;
}

// {recording, name, ratio, debug, encoder, filter, outputs, trim, normalize, storage, textEncoding,
// date}
val Convert(val options) {
  const std::variant<PreparedRun, RequestRefusal> prepared = PrepareRun(ClipRequest(options));
  val answer = val::object();
  if (const RequestRefusal* refusal = std::get_if<RequestRefusal>(&prepared)) {
    if (refusal->field != RequestField::Name) {
      Refuse(refusal->message);
    }
    // The dialog's own words for a name GBK cannot hold, which the page shows with the name.
    if (refusal->nameProblem == BaseNameProblem::NoGbkForm) {
      answer.set("status", std::string("nameNotGbk"));
      return answer;
    }
    answer.set("status", std::string("refused"));
    answer.set("message", Translated(refusal->message));
    return answer;
  }
  const PreparedRun& run = std::get<PreparedRun>(prepared);
  RunSettings settings = run.settings;
  settings.baseName = *run.baseName;
  const ConvertResult result = ConvertClip({RecordingOf(options["recording"]), settings});
  const RunOutcome& outcome = result.outcome;
  answer.set("status",
             std::string(outcome.status == RunStatus::Completed ? "completed" : "refused"));
  answer.set("message", Translated(outcome.message));
  answer.set("errors", TranslatedList(result.errors));
  answer.set("warnings", TranslatedList(outcome.warnings));
  answer.set("sampleCount", outcome.sampleCount);
  answer.set("valpredInitial", outcome.valpredInitial);
  if (outcome.filter) {
    answer.set("postFilter", static_cast<int>(*outcome.filter));  // the header's define
  }
  answer.set("signalToNoiseDb", outcome.signalToNoiseDb);
  answer.set("conversion", ConversionOf(outcome.conversion));
  answer.set("files", FilesOf(result.files));
  return answer;
}

// The bank's refusal of its names, with the recording or the name as the page shows them.
std::string BankNamesRefusal(const BankNameRefusal& refusal, const BankRequest& request) {
  const std::string& subject = refusal.problem == BankNameProblem::UntaggedTitle
                                   ? request.clips[refusal.recording].fileName
                                   : request.settings.name;
  return BankNameRefusalText(refusal, subject, platform::Translate);
}

val BankOutcomeOf(const BankResult& result) {
  const BankOutcome& outcome = result.outcome;
  val clips = val::array();
  for (const BankClipResult& clip : outcome.clips) {
    val shown = val::object();
    shown.set("error", Translated(clip.error));
    shown.set("warnings", TranslatedList(clip.warnings));
    shown.set("conversion", ConversionOf(clip.conversion));
    shown.set("sampleCount", clip.sampleCount);
    shown.set("ratio", std::string(RatioName(clip.ratio)));
    shown.set("bytes", static_cast<double>(clip.bytes));
    if (clip.filter) {
      shown.set("postFilter", static_cast<int>(*clip.filter));
    }
    shown.set("signalToNoiseDb", clip.signalToNoiseDb);
    clips.call<void>("push", shown);
  }
  val answer = val::object();
  answer.set("status", std::string(outcome.status == BankStatus::Completed    ? "completed"
                                   : outcome.status == BankStatus::OverBudget ? "overBudget"
                                                                              : "refused"));
  answer.set("errors", TranslatedList(result.errors));
  answer.set("clips", clips);
  answer.set("totalBytes", static_cast<double>(outcome.totalBytes));
  answer.set("files", FilesOf(result.files));
  return answer;
}

// {clips: [recording], name, ratio, debug, encoder, filter, flashBudget, far, storage, trim,
// normalize, date}
val Bank(val options) {
  const val givenClips = options["clips"];
  if (!val::global("Array").call<bool>("isArray", givenClips)) {
    Refuse(platform::MessageText("a bank needs at least one recording"));
  }
  RunRequest asked = SharedRequest(options);
  RequestedBank& bank = asked.bank.emplace();
  bank.name = Text(options, Key(OptionSetting::Bank));
  bank.flashBudget = NumberText(options, Key(OptionSetting::FlashBudget));
  bank.far = Flag(options, Key(OptionSetting::Far), false);
  BankRequest request;
  for (const val& clip : emscripten::vecFromJSArray<val>(givenClips)) {
    request.clips.push_back(RecordingOf(clip));
    asked.recordings.push_back(std::filesystem::path("/clips") / request.clips.back().fileName);
    bank.recordings.push_back(
        {request.clips.back().fileName, FileTitleTag(request.clips.back().fileName)});
  }
  std::variant<PreparedRun, RequestRefusal> prepared = PrepareRun(asked);
  if (const RequestRefusal* refusal = std::get_if<RequestRefusal>(&prepared)) {
    if (!refusal->bankNames) {
      Refuse(refusal->message);
    }
    request.settings.name = bank.name;
    val answer = val::object();
    answer.set("status", std::string("refused"));
    answer.set("message", BankNamesRefusal(*refusal->bankNames, request));
    return answer;
  }
  request.settings = *std::get<PreparedRun>(std::move(prepared)).bank;
  return BankOutcomeOf(MakeBank(request));
}

// {recording, name, ratio, debug, encoder, filter, outputs, trim, normalize, storage,
// textEncoding}
val Preview(val options) {
  RunRequest request = ClipRequest(options);
  request.date.reset();  // the preview writes no header
  std::variant<PreparedRun, RequestRefusal> prepared = PrepareRun(request);
  // A name a run would refuse still previews; its arrays' warnings name it "?".
  if (const RequestRefusal* refusal = std::get_if<RequestRefusal>(&prepared)) {
    if (refusal->field != RequestField::Name) {
      Refuse(refusal->message);
    }
    request.name.reset();
    prepared = PrepareRun(request);
    if (const RequestRefusal* other = std::get_if<RequestRefusal>(&prepared)) {
      Refuse(other->message);
    }
  }
  const PreparedRun& run = std::get<PreparedRun>(prepared);
  RunSettings settings = run.settings;
  settings.baseName = run.baseName.value_or(platform::FileText::Gbk("?"));
  const ClipPreview preview = PreviewClip(RecordingOf(options["recording"]), settings);
  val answer = val::object();
  const WavReadResult& read = preview.read();
  if (!read.ok()) {
    answer.set("status", std::string("refused"));
    answer.set("message", Translated(read.message));
    return answer;
  }
  const CodedRecording& coded = *preview.coded;
  answer.set("status", std::string("completed"));
  answer.set("input", ByteArray(coded.Input()));
  answer.set("decoded", ByteArray(coded.clip.Decoded()));
  answer.set("valpredInitial", coded.clip.valpredInitial);
  answer.set("postFilter", static_cast<int>(coded.clip.filter));  // what `decoded` went through
  answer.set("signalToNoiseDb", preview.facts.signalToNoiseDb);
  if (preview.facts.recordingSignalToNoiseDb) {
    answer.set("recordingSignalToNoiseDb", *preview.facts.recordingSignalToNoiseDb);
  }
  answer.set("warnings", TranslatedList(read.warnings));
  answer.set("arrayWarnings", TranslatedList(preview.warnings));
  answer.set("conversion", ConversionOf(read.conversion));
  val bytes = val::object();
  for (const OutputRow& row : kOutputs) {
    bytes.set(std::string(row.token), preview.arrayBytes[IndexOf(row.output)]);
  }
  answer.set("arrayBytes", bytes);
  return answer;
}

// {input, decoded}: the preview's selection.
double SignalToNoise(val pair) {
  // Both vectors are temporaries that live until the call has returned, long enough for the
  // calculation to read them.
  return SignalToNoiseDb(Bytes(pair["input"]), Bytes(pair["decoded"]));
}

// The outputs as the dialog offers them, in their order: one table for every front end.
val OutputTable() {
  // The tokens listed here are the ones Outputs accepts in a request and the keys of the preview's
  // arrayBytes, so the page need not keep a list of its own.
  val list = val::array();
  for (const OutputRow& row : kOutputs) {
    val entry = val::object();
    entry.set("token", std::string(row.token));
    entry.set("label", std::string(row.label));
    entry.set("offered", row.offeredInDialog);
    entry.set("byDefault", row.byDefault);
    list.call<void>("push", entry);
  }
  return list;
}

// The options the page offers, as the options table has them: {key, option, value, choices}, the
// command line's name beside each, so that the page builds its controls from the same rows.
val OptionTable() {
  val list = val::array();
  for (const OptionRow& row : kOptions) {
    if (!Offers(row.offeredBy, FrontEnd::Page)) {
      continue;
    }
    val entry = val::object();
    entry.set("key", std::string(row.pageKey));
    entry.set("option", std::string(row.longName));
    entry.set("value", std::string(row.value == OptionValue::None     ? "switch"
                                   : row.value == OptionValue::Choice ? "choice"
                                                                      : "text"));
    val choices = val::array();
    if (row.choices != nullptr) {
      for (std::string_view name : row.choices()) {
        choices.call<void>("push", std::string(name));
      }
    }
    entry.set("choices", choices);
    list.call<void>("push", entry);
  }
  return list;
}

std::string ShortVersion() {
  return std::string(platform::kShortVersion);
}

double LargestRecordingFile() {
  // 256 * 1024 * 1024 is 268435456, which a double holds exactly, so the page can compare it
  // directly with a file's size.
  return static_cast<double>(kLargestRecordingFile);
}

std::string TooLarge() {
  // Takes the text from the core's own refusal, so a file turned away by the page reads the same
  // as one turned away by the reader.
  return Translated(RecordingTooLarge().message);
}

std::string DecodingFailed(std::string detail) {
  // The detail fills {0} as verbatim text within the translated sentence.
  return Translated(platform::Compose("录音文件解码失败: {0}", {platform::VerbatimText{detail}}));
}

void UseLanguage(std::string language) {
  UsePageLanguage(language);
}

}  // namespace
}  // namespace velbrin::web

EMSCRIPTEN_BINDINGS(velbrin) {
  using namespace velbrin::web;
  emscripten::function("useLanguage", &UseLanguage);
  emscripten::function("needsDecoding", &NeedsDecoding);
  emscripten::function("holdsInGbk", &HoldsInGbk);
  emscripten::function("convert", &Convert);
  emscripten::function("bank", &Bank);
  emscripten::function("preview", &Preview);
  emscripten::function("outputTable", &OutputTable);
  emscripten::function("optionTable", &OptionTable);
  emscripten::function("signalToNoiseDb", &SignalToNoise);
  emscripten::function("shortVersion", &ShortVersion);
  emscripten::function("largestRecordingFile", &LargestRecordingFile);
  emscripten::function("tooLargeMessage", &TooLarge);
  emscripten::function("decodingFailedMessage", &DecodingFailed);
}
