#include "job/RunConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "codec/CodedClip.h"
#include "export/CIdentifier.h"
#include "export/WriteHeaderFile.h"
#include "export/WritePlotScript.h"
#include "job/ArrayWarnings.h"
#include "job/CodeRecording.h"
#include "job/ConversionNote.h"
#include "job/SignalToNoise.h"
#include "job/UninitialisedBytes.h"
#include "job/UnwrittenOutputs.h"
#include "platform/ComposeMessage.h"
#include "platform/DiskOutputStore.h"
#include "platform/FileIdentity.h"
#include "platform/LocalTime.h"
#include "platform/OutputTarget.h"
#include "wav/ReadWavSamples.h"
#include "wav/WriteListeningCopy.h"

namespace velbrin {
namespace {

using platform::Compose;
using platform::MessageText;

using RunBuffers = CodedRecording;

std::span<const std::uint8_t> DataOf(OutputData data, const RunBuffers& buffers) {
  switch (data) {
    case OutputData::Input:
      return buffers.Input();
    case OutputData::Packed:
      return buffers.clip.WholePacked();
    case OutputData::Decoded:
      return buffers.clip.Decoded();
    case OutputData::Codes:
      return buffers.clip.Codes();
  }
  return {};
}

std::uint32_t SamplesAtTheRails(std::span<const std::uint8_t> samples) {
  const auto atARail = [](std::uint8_t sample) {
    return sample == std::numeric_limits<std::uint8_t>::min() ||
           sample == std::numeric_limits<std::uint8_t>::max();
  };
  return static_cast<std::uint32_t>(std::count_if(samples.begin(), samples.end(), atARail));
}

// One output a run writes: its row, its name and its file, worked out once, so that the file
// checked against the recording is the file written.
struct PlannedOutput {
  const OutputRow& row;
  platform::FileText name;
  platform::OutputTarget target;
};

std::vector<PlannedOutput> PlanOutputs(const RunSettings& settings,
                                       const std::filesystem::path& folder) {
  std::vector<PlannedOutput> plan;
  for (const OutputRow& row : kOutputs) {
    if (settings.outputs[row.output]) {
      platform::FileText name = settings.baseName.Prefixed(row.prefix);
      platform::OutputTarget target = platform::OutputTarget::Of(folder, name, row.extension);
      plan.push_back({row, std::move(name), std::move(target)});
    }
  }
  return plan;
}

// A header of the codes says how they play when the run chose the post filter, and at what rate
// when it is not 8000/s; what plays and the recording need no word of either, being at 8000/s, nor
// does a run that left both as they were, whose headers stay as they always were.
HeaderFacts FactsOf(const OutputRow& row, const RunBuffers& buffers, const RunSettings& settings) {
  const CodedClip& clip = buffers.clip;
  HeaderFacts facts = HeaderFacts::Of(clip);
  const bool ofTheCodes = row.data == OutputData::Packed || row.data == OutputData::Codes;
  if (ofTheCodes && settings.filter != PostFilterChoice::Off) {
    facts.filter = clip.filter;
  }
  if (ofTheCodes) {
    facts.rate = clip.rate;
  } else {
    facts.sampleCount = row.data == OutputData::Input ? buffers.inputCount : clip.playedCount;
  }
  return facts;
}

// The file's bytes, made by its writer.
std::string Formatted(const PlannedOutput& output, std::span<const std::uint8_t> data,
                      const RunBuffers& buffers, const RunSettings& settings) {
  switch (output.row.kind) {
    case OutputKind::Header:
      return FormatHeaderFile(data, output.name, FactsOf(output.row, buffers, settings),
                              platform::ReadClock(settings.date), settings.storage);
    case OutputKind::PlotScript:
      return FormatPlotScript(data);
    case OutputKind::ListeningCopy:
      return FormatListeningCopy(data);
  }
  return {};
}

// What a console shows for a file of this kind not written.
platform::Message FailureLine(OutputKind kind) {
  switch (kind) {
    case OutputKind::Header:
      return HeaderFailureLine();
    case OutputKind::PlotScript:
      return PlotScriptFailureLine();
    case OutputKind::ListeningCopy:
      return ListeningCopyFailureLine();
  }
  return {};
}

platform::WriteResult WriteOne(const PlannedOutput& output, std::span<const std::uint8_t> data,
                               const RunBuffers& buffers, const RunSettings& settings,
                               platform::OutputStore& store, platform::MessageSink& sink) {
  return platform::ReportIfFailed(
      store.Put(output.target, Formatted(output, data, buffers, settings)),
      FailureLine(output.row.kind), sink);
}

// The prefixes are identifiers, so only the base name can spoil one; one warning per run says so.
void WarnIfNotIdentifier(const RunSettings& settings, std::span<const PlannedOutput> plan,
                         RunOutcome& outcome) {
  const auto header = std::find_if(plan.begin(), plan.end(), [](const PlannedOutput& output) {
    return output.row.kind == OutputKind::Header;
  });
  if (header != plan.end() && !IsCIdentifier(header->name.bytes())) {
    outcome.warnings.push_back(
        Compose("警告: 基本名 \"{0}\" 使头文件中的名字 \"{1}\" 不是合法的 C 标识符, "
                "数组需改名后才能编译",
                {settings.baseName, header->name}));
  }
}

void WriteOutputs(const RunSettings& settings, std::span<const PlannedOutput> plan,
                  const RunBuffers& buffers, platform::OutputStore& store,
                  platform::MessageSink& sink, const RunControl& control, RunOutcome& outcome) {
  outcome.outputs.reserve(plan.size());  // each result moved once, not at every growth
  for (const PlannedOutput& output : plan) {
    if (control.Stopped()) {
      outcome.status = RunStatus::Stopped;
      return;
    }
    const std::span<const std::uint8_t> data = DataOf(output.row.data, buffers);
    outcome.outputs.push_back(WriteOne(output, data, buffers, settings, store, sink));
    if (output.row.kind == OutputKind::Header) {
      WarnAboutArray(output.name, data.size(), outcome.warnings);
    }
    if (control.afterOutput) {
      control.afterOutput(outcome.outputs.back());
    }
  }
  WarnIfNotIdentifier(settings, plan, outcome);
}

void AddShaping(const ShapingReport& shaping, std::vector<platform::Message>& lines) {
  if (shaping.Trimmed() > 0) {
    lines.push_back(Compose("已裁去无声的采样: 开头 {0} 个, 结尾 {1} 个",
                            {shaping.leadingTrimmed, shaping.trailingTrimmed}));
  }
  if (shaping.onlySilence) {
    lines.push_back(MessageText("录音中没有声音, 未裁剪"));
  }
  if (shaping.gain) {
    lines.push_back(Compose("已归一化: 放大 {0} dB",
                            {platform::VerbatimText{DecibelText(20 * std::log10(*shaping.gain))}}));
  }
}

platform::Message CompletionMessage(const RunOutcome& outcome) {
  std::vector<platform::Message> lines{MessageText("编码完成!")};
  AddUnwrittenOutputs(outcome.outputs, lines);
  if (outcome.encoder == Encoder::Optimal) {
    lines.push_back(MessageText("编码器: 最优编码 (optimal)"));
  }
  if (outcome.filter) {
    lines.push_back(*outcome.filter == PostFilter::TwoTap ? MessageText("后置滤波: 两点平均")
                                                          : MessageText("后置滤波: 无"));
  }
  if (outcome.rate != CodingRate::Full) {
    lines.push_back(
        Compose("编码采样率: {0} Hz, 播放时插值到 8000 Hz", {SamplesPerSecond(outcome.rate)}));
  }
  if (outcome.conversion) {
    lines.push_back(ConversionNote(*outcome.conversion));
  }
  AddShaping(outcome.shaping, lines);
  if (outcome.recordingSignalToNoiseDb) {
    lines.push_back(Compose("信噪比 {0} dB (对照原录音), 对照 8 位采样 {1} dB",
                            {platform::VerbatimText{DecibelText(*outcome.recordingSignalToNoiseDb)},
                             platform::VerbatimText{DecibelText(outcome.signalToNoiseDb)}}));
  }
  lines.insert(lines.end(), outcome.warnings.begin(), outcome.warnings.end());
  return platform::Message::Lines(std::move(lines));
}

RunOutcome Reject(RunStatus status, platform::Message message, platform::MessageSink& sink) {
  RunOutcome outcome;
  outcome.status = status;
  outcome.message = std::move(message);
  sink.ShowMessage(platform::MessageKind::Error, outcome.message);
  return outcome;
}

// A refusal that concerns one file: the front end can show which, and why.
RunOutcome RejectFile(platform::Message message, const std::filesystem::path& file,
                      std::error_code reason, platform::MessageSink& sink) {
  RunOutcome outcome;
  outcome.status = RunStatus::InputRejected;
  outcome.message = std::move(message);
  sink.ShowFileError(outcome.message, file, reason);
  return outcome;
}

std::filesystem::path OutputFolder(const RunSettings& settings) {
  return settings.outputFolder.empty() ? settings.wavPath.parent_path() : settings.outputFolder;
}

// An output written over the recording itself would destroy it before it is used again; links
// count, so the check is on the file, not on the name. The recording's identity is taken once.
const PlannedOutput* OutputThatIsTheInput(std::span<const PlannedOutput> plan,
                                          const RunSettings& settings) {
  const std::optional<platform::FileIdentity> recording =
      settings.inputFile ? settings.inputFile : platform::IdentityOfPath(settings.wavPath);
  if (!recording) {
    return nullptr;  // no file there for an output to destroy; the reader says what is wrong
  }
  for (const PlannedOutput& output : plan) {
    if (platform::IdentityOfPath(output.target.file()) == recording) {
      return &output;
    }
  }
  return nullptr;
}

}  // namespace

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink) {
  return RunConversion(settings, sink, ReadWavSamples);
}

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader, const RunControl& control,
                         const RateConverter& converter) {
  platform::DiskOutputStore disk;
  return RunConversion(settings, sink, reader, disk, control, converter);
}

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader, platform::OutputStore& store,
                         const RunControl& control, const RateConverter& converter) {
  if (!IsKnownRatio(settings.ratio)) {
    return Reject(RunStatus::SettingsRejected,
                  Compose("无效的压缩比: {0}", {static_cast<int>(settings.ratio)}), sink);
  }
  if (settings.rate != CodingRate::Full && !converter) {
    return Reject(RunStatus::SettingsRejected, NoConverterMessage(settings.rate), sink);
  }
  const std::vector<PlannedOutput> plan = PlanOutputs(settings, OutputFolder(settings));
  if (const PlannedOutput* clash = OutputThatIsTheInput(plan, settings)) {
    const std::filesystem::path& file = clash->target.file();
    return RejectFile(Compose("输出文件就是录音本身, 写入会毁掉录音: {0}",
                              {platform::MessageArgument::FileName(file)}),
                      file, {}, sink);
  }
  if (std::optional<platform::Message> problem = platform::HeaderDateProblem(settings.date)) {
    return Reject(RunStatus::SettingsRejected, *std::move(problem), sink);
  }

  // Not cleared (make_unique would zero every buffer): a run reads only what it wrote.
  auto buffers = Uninitialised<RunBuffers>();
  CodingFacts coded = CodeRecording(settings, reader, *buffers, converter);
  WavReadResult& read = coded.read;
  if (!read.ok()) {
    return RejectFile(read.message, settings.wavPath, read.reason, sink);
  }

  RunOutcome outcome;
  outcome.sampleCount = buffers->clip.count;
  outcome.ratio = settings.ratio;
  outcome.encoder = settings.encoder;
  outcome.rate = buffers->clip.rate;
  outcome.valpredInitial = buffers->clip.valpredInitial;
  if (settings.filter != PostFilterChoice::Off) {
    outcome.filter = buffers->clip.filter;
  }
  outcome.warnings = std::move(read.warnings);
  outcome.conversion = std::move(read.conversion);
  outcome.shaping = coded.shaping;
  outcome.samplesAtTheRails = SamplesAtTheRails(buffers->Input());
  outcome.signalToNoiseDb = coded.signalToNoiseDb;
  outcome.recordingSignalToNoiseDb = coded.recordingSignalToNoiseDb;
  WriteOutputs(settings, plan, *buffers, store, sink, control, outcome);
  if (outcome.status == RunStatus::Stopped) {
    return outcome;  // the program is ending: no completion message
  }

  outcome.message = CompletionMessage(outcome);
  sink.ShowMessage(platform::MessageKind::Completion, outcome.message);
  return outcome;
}

}  // namespace velbrin
