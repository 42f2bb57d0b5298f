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

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "export/CIdentifier.h"
#include "export/WriteHeaderFile.h"
#include "export/WritePlotScript.h"
#include "job/ArrayWarnings.h"
#include "job/SignalToNoise.h"
#include "job/UninitialisedBytes.h"
#include "platform/ComposeMessage.h"
#include "platform/FileIdentity.h"
#include "platform/LocalTime.h"
#include "platform/OutputFile.h"
#include "platform/TextEncoding.h"
#include "wav/ReadWavSamples.h"
#include "wav/WriteListeningCopy.h"

namespace velbrin {
namespace {

using platform::Compose;
using platform::MessageText;

// What one run holds: the recording and what the codec made of it. Fixed buffers, allocated once
// per run.
struct RunBuffers {
  SampleBuffer input;
  CodedClip clip;

  std::span<const std::uint8_t> Input() const { return std::span(input).first(clip.count); }
};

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

platform::FileText NameOf(const OutputRow& row, const RunSettings& settings) {
  return settings.baseName.Prefixed(row.prefix);
}

platform::WriteResult WriteOne(const OutputRow& row, std::span<const std::uint8_t> data,
                               const platform::FileText& name, const RunBuffers& buffers,
                               const std::filesystem::path& folder, const RunSettings& settings,
                               platform::MessageSink& sink) {
  switch (row.kind) {
    case OutputKind::Header:
      return WriteHeaderFile(data, name, HeaderFacts::Of(buffers.clip), folder, sink,
                             settings.storage);
    case OutputKind::PlotScript:
      return WritePlotScript(data, name, folder, sink);
    case OutputKind::ListeningCopy:
      return WriteListeningCopy(data, name, folder, sink);
  }
  return {};
}

// The prefixes are identifiers, so only the base name can spoil one; one warning per run says so.
void WarnIfNotIdentifier(const RunSettings& settings, RunOutcome& outcome) {
  for (const OutputRow& row : kOutputs) {
    if (row.kind != OutputKind::Header || !settings.outputs[row.output]) {
      continue;
    }
    const platform::FileText name = NameOf(row, settings);
    if (!IsCIdentifier(name.bytes())) {
      outcome.warnings.push_back(
          Compose("警告: 基本名 \"{0}\" 使头文件中的名字 \"{1}\" 不是合法的 C 标识符, "
                  "数组需改名后才能编译",
                  {platform::VerbatimText{settings.baseName.ToUtf8()},
                   platform::VerbatimText{name.ToUtf8()}}));
    }
    return;
  }
}

void WriteOutputs(const RunSettings& settings, const RunBuffers& buffers,
                  const std::filesystem::path& folder, platform::MessageSink& sink,
                  const RunControl& control, RunOutcome& outcome) {
  outcome.outputs.reserve(kOutputs.size());  // each result moved once, not at every growth
  for (const OutputRow& row : kOutputs) {
    if (!settings.outputs[row.output]) {
      continue;
    }
    if (control.Stopped()) {
      outcome.status = RunStatus::Stopped;
      return;
    }
    const platform::FileText name = NameOf(row, settings);
    const std::span<const std::uint8_t> data = DataOf(row.data, buffers);
    outcome.outputs.push_back(WriteOne(row, data, name, buffers, folder, settings, sink));
    if (row.kind == OutputKind::Header) {
      WarnAboutArray(name.ToUtf8(), data.size(), outcome.warnings);
    }
    if (control.afterOutput) {
      control.afterOutput(outcome.outputs.back());
    }
  }
  WarnIfNotIdentifier(settings, outcome);
}

// A file that was not written, and why in the system's words.
platform::Message UnwrittenLine(const OutputResult& output) {
  std::string line = "  " + output.file.filename().string();
  if (!output.reason.empty()) {
    line += " (" + platform::LocaleToUtf8(output.reason).value_or(output.reason) + ")";
  }
  return platform::Message::Verbatim({line});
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
  if (!outcome.AllWritten()) {
    lines.push_back(MessageText("以下文件未能写入:"));
    for (const OutputResult& output : outcome.outputs) {
      if (!output.written) {
        lines.push_back(UnwrittenLine(output));
      }
    }
  }
  if (outcome.encoder == Encoder::Optimal) {
    lines.push_back(MessageText("编码器: 最优编码 (optimal)"));
  }
  if (outcome.conversion) {
    lines.push_back(Compose("已转换为 8 位单声道 8000 Hz: converted from {0}",
                            {platform::VerbatimText{outcome.conversion->source}}));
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
                      std::string_view reason, platform::MessageSink& sink) {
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
// count, so the check is on the file, not on the name.
bool IsTheInput(const std::filesystem::path& file, const RunSettings& settings) {
  if (settings.inputFile) {
    return platform::IdentityOfPath(file) == settings.inputFile;
  }
  std::error_code error;
  return std::filesystem::equivalent(file, settings.wavPath, error);
}

std::optional<std::filesystem::path> OutputThatIsTheInput(const RunSettings& settings,
                                                          const std::filesystem::path& folder) {
  for (const OutputRow& row : kOutputs) {
    if (!settings.outputs[row.output]) {
      continue;
    }
    std::filesystem::path file =
        platform::ShownOutputPath(folder, NameOf(row, settings), row.extension);
    if (IsTheInput(file, settings)) {
      return file;
    }
  }
  return std::nullopt;
}

}  // namespace

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink) {
  return RunConversion(settings, sink, ReadWavSamples);
}

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader, const RunControl& control) {
  if (!IsKnownRatio(settings.ratio)) {
    return Reject(RunStatus::SettingsRejected,
                  Compose("无效的压缩比: {0}", {static_cast<int>(settings.ratio)}), sink);
  }
  const std::filesystem::path folder = OutputFolder(settings);
  if (auto clash = OutputThatIsTheInput(settings, folder)) {
    return RejectFile(Compose("输出文件就是录音本身, 写入会毁掉录音: {0}",
                              {platform::MessageArgument::FileName(*clash)}),
                      *clash, {}, sink);
  }
  // The headers' date would otherwise come from the clock, which the variable was set to replace.
  if (std::optional<platform::Message> problem = platform::SourceDateEpochProblem()) {
    return Reject(RunStatus::SettingsRejected, *std::move(problem), sink);
  }

  // Not cleared (make_unique would zero every buffer): a run reads only what it wrote.
  auto buffers = Uninitialised<RunBuffers>();
  WavReadResult read = reader(buffers->input, settings.wavPath);
  if (!read.ok()) {
    return RejectFile(read.message, settings.wavPath, read.reason, sink);
  }
  const ShapingReport shaping = ShapeClip(settings.shaping, buffers->input, read);
  const CodingChoice choice{settings.ratio, settings.debug, settings.encoder};
  CodeClip(std::span(buffers->input).first(read.sampleCount), choice, buffers->clip, read.levels);

  RunOutcome outcome;
  outcome.sampleCount = buffers->clip.count;
  outcome.ratio = settings.ratio;
  outcome.encoder = settings.encoder;
  outcome.valpredInitial = buffers->clip.valpredInitial;
  outcome.warnings = std::move(read.warnings);
  outcome.conversion = std::move(read.conversion);
  outcome.shaping = shaping;
  if (outcome.conversion) {
    outcome.samplesAtTheRails = SamplesAtTheRails(buffers->Input());
  }
  outcome.signalToNoiseDb = SignalToNoiseDb(buffers->Input(), buffers->clip.Decoded());
  if (!read.levels.empty()) {
    outcome.recordingSignalToNoiseDb = SignalToNoiseDb(read.levels, buffers->clip.Decoded());
  }
  WriteOutputs(settings, *buffers, folder, sink, control, outcome);
  if (outcome.status == RunStatus::Stopped) {
    return outcome;  // the program is ending: no completion message
  }

  outcome.message = CompletionMessage(outcome);
  sink.ShowMessage(platform::MessageKind::Completion, outcome.message);
  return outcome;
}

}  // namespace velbrin
