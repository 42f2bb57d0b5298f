// The module's interface to the page (embind): plain JavaScript objects in, plain objects out.
// Everything it reads of a request is named here once; the page's own API (velbrin-api.js) builds
// the requests.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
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
#include "job/BaseNameRule.h"
#include "job/DecimalNumber.h"
#include "job/EncoderNames.h"
#include "job/OutputNames.h"
#include "job/PostFilterNames.h"
#include "job/RatioNames.h"
#include "job/SignalToNoise.h"
#include "job/StorageNames.h"
#include "job/TextEncodingNames.h"
#include "platform/ComposeMessage.h"
#include "platform/LocalTime.h"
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

bool Given(const val& options, const char* field) {
  const val given = options[field];
  return !given.isUndefined() && !given.isNull();
}

std::string Text(const val& options, const char* field) {
  const val given = options[field];
  if (!given.isString()) {
    Refuse(platform::Compose("{0}: a text is wanted", {platform::VerbatimText{field}}));
  }
  return given.as<std::string>();
}

// A choice by the name velbrin-cli takes for it; `otherwise` when the request leaves it out.
template <class Value>
Value Choice(const val& options, const char* field,
             std::optional<Value> (*fromName)(std::string_view),
             std::vector<std::string_view> (*names)(), Value otherwise) {
  if (!Given(options, field)) {
    return otherwise;
  }
  const val given = options[field];
  const std::optional<Value> value =
      given.isString() ? fromName(given.as<std::string>()) : std::nullopt;
  if (!value) {
    std::string known;
    for (std::string_view name : names()) {
      known += (known.empty() ? "" : ", ") + std::string(name);
    }
    Refuse(platform::Compose(
        "{0}: {1} is not one of {2}",
        {platform::VerbatimText{field}, Shown(given), platform::VerbatimText{known}}));
  }
  return *value;
}

bool Flag(const val& options, const char* field, bool otherwise) {
  if (!Given(options, field)) {
    return otherwise;
  }
  const val given = options[field];
  if (given.typeOf().as<std::string>() != "boolean") {
    Refuse(platform::Compose("{0}: true or false is wanted", {platform::VerbatimText{field}}));
  }
  return given.as<bool>();
}

// A number as its decimal text, so that the command line's rule for the same value decides.
std::optional<std::string> NumberText(const val& options, const char* field) {
  if (!Given(options, field)) {
    return std::nullopt;
  }
  const val given = options[field];
  if (!given.isNumber() && !given.isString()) {
    Refuse(platform::Compose("{0}: a number is wanted", {platform::VerbatimText{field}}));
  }
  return val::global("String")(given).as<std::string>();
}

// A count of bytes as velbrin-cli takes one: decimal digits, nothing else.
std::optional<std::uint64_t> ByteCount(const val& options, const char* field) {
  const std::optional<std::string> text = NumberText(options, field);
  if (!text) {
    return std::nullopt;
  }
  const auto parsed = ParseDecimalNumber(*text);
  if (const auto* bytes = std::get_if<std::uint64_t>(&parsed)) {
    return *bytes;
  }
  const platform::VerbatimText shown{*text};
  Refuse(std::get<NumberRefusal>(parsed) == NumberRefusal::OutOfRange
             ? platform::Compose("{0} is out of range", {shown})
             : platform::Compose("\"{0}\" is not a number of bytes in decimal digits", {shown}));
}

// The headers' date as velbrin-cli takes SOURCE_DATE_EPOCH, by the same rule and in its words:
// seconds since the epoch, none for the clock. A bank shows none, but is refused the same dates.
platform::HeaderDate DateOf(const val& options) {
  std::variant<platform::HeaderDate, platform::Message> date =
      platform::HeaderDateFromSourceDateEpoch(NumberText(options, "date"));
  if (const platform::Message* problem = std::get_if<platform::Message>(&date)) {
    Refuse(*problem);
  }
  return std::get<platform::HeaderDate>(date);
}

void SelectOutputs(std::string_view list, OutputSet& outputs) {
  if (const std::optional<std::string_view> unknown = SelectOutputList(list, outputs)) {
    Refuse(platform::Compose(
        "unknown output \"{0}\" (known: {1})",
        {platform::VerbatimText{std::string(*unknown)}, platform::VerbatimText{OutputNameList()}}));
  }
}

// velbrin-cli's -t names, as one list ("adpcm.h,out", "all") or an array of them.
OutputSet Outputs(const val& options) {
  if (!Given(options, "outputs")) {
    return OutputSet::Defaults();
  }
  const val given = options["outputs"];
  OutputSet outputs = OutputSet::None();
  if (given.isString()) {
    SelectOutputs(given.as<std::string>(), outputs);
    return outputs;
  }
  if (!val::global("Array").call<bool>("isArray", given)) {
    Refuse(
        platform::Compose("{0}: a list of outputs is wanted", {platform::VerbatimText{"outputs"}}));
  }
  for (const val& item : emscripten::vecFromJSArray<val>(given)) {
    if (!item.isString()) {
      Refuse(platform::Compose("{0}: a list of outputs is wanted",
                               {platform::VerbatimText{"outputs"}}));
    }
    SelectOutputs(item.as<std::string>(), outputs);
  }
  return outputs;
}

std::vector<std::uint8_t> Bytes(const val& array) {
  return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

val ByteArray(std::span<const std::uint8_t> bytes) {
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
  if (!decoded.isUndefined() && !decoded.isNull()) {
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
    entry.set("bytes", ByteArray(file.bytes));
    list.call<void>("push", entry);
  }
  return list;
}

val ConversionOf(const std::optional<SourceConversion>& conversion) {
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

ClipShaping Shaping(const val& options) {
  return {Flag(options, "trim", false), Flag(options, "normalize", false)};
}

// What a conversion and its preview both take: {ratio, debug, encoder, filter, outputs, trim,
// normalize, storage}; the base name is the caller's.
RunSettings CodingSettings(const val& options) {
  RunSettings settings;
  settings.ratio = Choice(options, "ratio", RatioFromName, RatioNameList, settings.ratio);
  settings.debug = Flag(options, "debug", settings.debug);
  settings.encoder = Choice(options, "encoder", EncoderFromName, EncoderNameList, settings.encoder);
  settings.filter = Choice(options, "filter", PostFilterChoiceFromName, PostFilterChoiceNameList,
                           settings.filter);
  settings.outputs = Outputs(options);
  settings.shaping = Shaping(options);
  settings.storage = Choice(options, "storage", StorageFromName, StorageNameList, settings.storage);
  return settings;
}

platform::TextEncoding TextEncodingOf(const val& options) {
  return Choice(options, "textEncoding", TextEncodingFromName, TextEncodingNameList,
                platform::TextEncoding::Gbk);
}

// {recording, name, ratio, debug, encoder, filter, outputs, trim, normalize, storage, textEncoding,
// date}
val Convert(val options) {
  RunSettings settings = CodingSettings(options);
  const std::variant<platform::FileText, BaseNameProblem> baseName =
      BaseNameOf(Text(options, "name"), TextEncodingOf(options));
  val answer = val::object();
  if (const BaseNameProblem* problem = std::get_if<BaseNameProblem>(&baseName)) {
    // The dialog's own words for a name GBK cannot hold, which the page shows with the name.
    if (*problem == BaseNameProblem::NoGbkForm) {
      answer.set("status", std::string("nameNotGbk"));
      return answer;
    }
    answer.set("status", std::string("refused"));
    answer.set("message", Translated(BaseNameRefusal(*problem)));
    return answer;
  }
  settings.baseName = std::get<platform::FileText>(baseName);
  settings.date = DateOf(options);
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

// {clips: [recording], name, ratio, debug, encoder, filter, flashBudget, far, storage, trim,
// normalize, date}
val Bank(val options) {
  BankRequest request;
  const val givenClips = options["clips"];
  if (!val::global("Array").call<bool>("isArray", givenClips) ||
      givenClips["length"].as<unsigned>() == 0) {
    Refuse(platform::MessageText("a bank needs at least one recording"));
  }
  for (const val& clip : emscripten::vecFromJSArray<val>(givenClips)) {
    request.clips.push_back(RecordingOf(clip));
  }
  // As velbrin-cli's --flash-budget excludes --ratio and --far excludes --storage.
  if (Given(options, "flashBudget") && Given(options, "ratio")) {
    Refuse(
        platform::MessageText("a flash budget chooses each clip's ratio: give no ratio with it"));
  }
  if (Flag(options, "far", false) && Given(options, "storage")) {
    Refuse(platform::MessageText("far data is read with far reads: give no storage with it"));
  }
  BankSettings& settings = request.settings;
  settings.name = Text(options, "name");
  settings.ratio = Choice(options, "ratio", RatioFromName, RatioNameList, settings.ratio);
  settings.debug = Flag(options, "debug", settings.debug);
  settings.encoder = Choice(options, "encoder", EncoderFromName, EncoderNameList, settings.encoder);
  settings.filter = Choice(options, "filter", PostFilterChoiceFromName, PostFilterChoiceNameList,
                           settings.filter);
  settings.flashBudget = ByteCount(options, "flashBudget");
  settings.placement = Flag(options, "far", false) ? BankPlacement::Far : BankPlacement::Near;
  if (Given(options, "storage")) {
    settings.storage =
        Choice(options, "storage", StorageFromName, StorageNameList, ArrayStorage::Flash);
  }
  settings.shaping = Shaping(options);
  DateOf(options);
  const BankResult result = MakeBank(request);
  val answer = val::object();
  if (!result.refusal.empty()) {
    answer.set("status", std::string("refused"));
    answer.set("message", result.refusal);
    return answer;
  }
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
  answer.set("status", std::string(outcome.status == BankStatus::Completed    ? "completed"
                                   : outcome.status == BankStatus::OverBudget ? "overBudget"
                                                                              : "refused"));
  answer.set("errors", TranslatedList(result.errors));
  answer.set("clips", clips);
  answer.set("totalBytes", static_cast<double>(outcome.totalBytes));
  answer.set("files", FilesOf(result.files));
  return answer;
}

// {recording, name, ratio, debug, encoder, filter, outputs, trim, normalize, storage,
// textEncoding}
val Preview(val options) {
  RunSettings settings = CodingSettings(options);
  // A name a run would refuse still previews; its arrays' warnings name it "?".
  const std::variant<platform::FileText, BaseNameProblem> baseName =
      BaseNameOf(Text(options, "name"), TextEncodingOf(options));
  settings.baseName = std::holds_alternative<platform::FileText>(baseName)
                          ? std::get<platform::FileText>(baseName)
                          : platform::FileText::Gbk("?");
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
  return SignalToNoiseDb(Bytes(pair["input"]), Bytes(pair["decoded"]));
}

// The outputs as the dialog offers them, in their order: one table for every front end.
val OutputTable() {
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

std::string ShortVersion() {
  return std::string(platform::kShortVersion);
}

double LargestRecordingFile() {
  return static_cast<double>(kLargestRecordingFile);
}

std::string TooLarge() {
  return Translated(RecordingTooLarge().message);
}

std::string DecodingFailed(std::string detail) {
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
  emscripten::function("signalToNoiseDb", &SignalToNoise);
  emscripten::function("shortVersion", &ShortVersion);
  emscripten::function("largestRecordingFile", &LargestRecordingFile);
  emscripten::function("tooLargeMessage", &TooLarge);
  emscripten::function("decodingFailedMessage", &DecodingFailed);
}
