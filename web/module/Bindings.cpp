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
#include "job/EncoderNames.h"
#include "job/PostFilterNames.h"
#include "job/RatioNames.h"
#include "job/SignalToNoise.h"
#include "job/StorageNames.h"
#include "job/TextEncodingNames.h"
#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"
#include "platform/Version.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::web {
namespace {

using emscripten::val;

// A choice by the name velbrin-cli takes for it; `otherwise` when the request leaves it out.
template <class Value>
Value Choice(const val& options, const char* field,
             std::optional<Value> (*fromName)(std::string_view), Value otherwise) {
  const val given = options[field];
  if (given.isUndefined()) {
    return otherwise;
  }
  const std::string name = given.as<std::string>();
  const std::optional<Value> value = fromName(name);
  if (!value) {
    val::global("Error").new_(std::string("unknown ") + field + ": " + name).throw_();
  }
  return value.value_or(otherwise);
}

bool Flag(const val& options, const char* field, bool otherwise) {
  const val given = options[field];
  return given.isUndefined() ? otherwise : given.as<bool>();
}

std::optional<std::int64_t> Date(const val& options) {
  const val given = options["date"];
  if (given.isUndefined() || given.isNull()) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(given.as<double>());
}

OutputSet Outputs(const val& options) {
  const val given = options["outputs"];
  if (given.isUndefined()) {
    return OutputSet::Defaults();
  }
  OutputSet outputs = OutputSet::None();
  for (const std::string& token : emscripten::vecFromJSArray<std::string>(given)) {
    bool known = false;
    for (const OutputRow& row : kOutputs) {
      if (row.token == token) {
        outputs.Set(row.output, true);
        known = true;
      }
    }
    if (!known) {
      val::global("Error").new_("unknown output: " + token).throw_();
    }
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
  settings.ratio = Choice(options, "ratio", RatioFromName, settings.ratio);
  settings.debug = Flag(options, "debug", settings.debug);
  settings.encoder = Choice(options, "encoder", EncoderFromName, settings.encoder);
  settings.filter = Choice(options, "filter", PostFilterChoiceFromName, settings.filter);
  settings.outputs = Outputs(options);
  settings.shaping = Shaping(options);
  settings.storage = Choice(options, "storage", StorageFromName, settings.storage);
  return settings;
}

platform::TextEncoding TextEncodingOf(const val& options) {
  return Choice(options, "textEncoding", TextEncodingFromName, platform::TextEncoding::Gbk);
}

// {recording, name, ratio, debug, encoder, outputs, trim, normalize, storage, textEncoding, date}
val Convert(val options) {
  RunSettings settings = CodingSettings(options);
  const std::variant<platform::FileText, BaseNameProblem> baseName =
      BaseNameOf(options["name"].as<std::string>(), TextEncodingOf(options));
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
  const ConvertResult result =
      ConvertClip({RecordingOf(options["recording"]), settings, Date(options)});
  const RunOutcome& outcome = result.outcome;
  answer.set("status",
             std::string(outcome.status == RunStatus::Completed ? "completed" : "refused"));
  answer.set("message", Translated(outcome.message));
  answer.set("errors", TranslatedList(result.errors));
  answer.set("warnings", TranslatedList(outcome.warnings));
  answer.set("sampleCount", outcome.sampleCount);
  answer.set("valpredInitial", outcome.valpredInitial);
  answer.set("signalToNoiseDb", outcome.signalToNoiseDb);
  answer.set("conversion", ConversionOf(outcome.conversion));
  answer.set("files", FilesOf(result.files));
  return answer;
}

// {clips: [recording], name, ratio, debug, encoder, flashBudget, far, storage, trim, normalize,
// date}
val Bank(val options) {
  BankRequest request;
  for (const val& clip : emscripten::vecFromJSArray<val>(options["clips"])) {
    request.clips.push_back(RecordingOf(clip));
  }
  BankSettings& settings = request.settings;
  settings.name = options["name"].as<std::string>();
  settings.ratio = Choice(options, "ratio", RatioFromName, settings.ratio);
  settings.debug = Flag(options, "debug", settings.debug);
  settings.encoder = Choice(options, "encoder", EncoderFromName, settings.encoder);
  if (const val budget = options["flashBudget"]; !budget.isUndefined() && !budget.isNull()) {
    settings.flashBudget = static_cast<std::uint64_t>(budget.as<double>());
  }
  settings.placement = Flag(options, "far", false) ? BankPlacement::Far : BankPlacement::Near;
  if (!options["storage"].isUndefined()) {
    settings.storage = Choice(options, "storage", StorageFromName, ArrayStorage::Flash);
  }
  settings.shaping = Shaping(options);
  request.date = Date(options);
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

// {recording, name, ratio, debug, encoder, outputs, trim, normalize, storage, textEncoding}
val Preview(val options) {
  RunSettings settings = CodingSettings(options);
  // A name a run would refuse still previews; its arrays' warnings name it "?".
  const std::variant<platform::FileText, BaseNameProblem> baseName =
      BaseNameOf(options["name"].as<std::string>(), TextEncodingOf(options));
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
