#include "job/RunConversion.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codec/CodeFourBit.h"
#include "codec/CodeTwoBit.h"
#include "export/CIdentifier.h"
#include "export/WriteHeaderFile.h"
#include "export/WritePlotScript.h"
#include "job/SignalToNoise.h"
#include "platform/LocalTime.h"
#include "platform/OutputFile.h"
#include "platform/TextEncoding.h"
#include "wav/ReadWavSamples.h"
#include "wav/WriteListeningCopy.h"

namespace velbrin {
namespace {

using platform::Gbk;

// The three buffers of one run.
struct RunBuffers {
  SampleBuffer input;
  SampleBuffer packed;
  SampleBuffer decoded;
};

enum class Source { Input, Packed, Decoded, Codes };

// One prefix's outputs: its header and plot-script switches and the array they carry.
struct PrefixRow {
  std::string_view prefix;
  Source source;
  std::int32_t RunSettings::*header;
  std::int32_t RunSettings::*plot;
};

constexpr std::array kPrefixRows{
    PrefixRow{"wav_", Source::Input, &RunSettings::wavHeader, &RunSettings::wavPlot},
    PrefixRow{"adpcm_", Source::Packed, &RunSettings::adpcmHeader, &RunSettings::adpcmPlot},
    PrefixRow{"pcm_", Source::Decoded, &RunSettings::pcmHeader, &RunSettings::pcmPlot},
    PrefixRow{"adpcm4_", Source::Codes, &RunSettings::adpcm4Header, &RunSettings::adpcm4Plot},
};

bool IsKnownRatio(std::int32_t ratio) {
  return ratio == static_cast<std::int32_t>(RatioMode::FourBit) ||
         ratio == static_cast<std::int32_t>(RatioMode::TwoBit);
}

// Only whole packed bytes are exported: the codes of a last, partly filled byte are left out.
std::uint32_t PackedLength(std::uint32_t count, std::int32_t ratio) {
  return ratio == static_cast<std::int32_t>(RatioMode::TwoBit) ? count >> 2 : count >> 1;
}

std::span<const std::uint8_t> SourceData(Source source, const RunBuffers& buffers,
                                         std::uint32_t count, std::int32_t ratio) {
  switch (source) {
    case Source::Input:
      return std::span(buffers.input).first(count);
    case Source::Packed:
      return std::span(buffers.packed).first(PackedLength(count, ratio));
    case Source::Decoded:
      return std::span(buffers.decoded).first(count);
    case Source::Codes:
      return std::span(SharedCodes()).first(count);
  }
  return {};
}

std::string ShownFileName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  return platform::Utf8ToGbk(name).value_or(name);
}

class OutputWriter {
 public:
  OutputWriter(const std::filesystem::path& folder, platform::MessageSink& sink,
               RunOutcome& outcome)
      : folder_(folder), sink_(sink), outcome_(outcome) {}

  template <typename Writer>
  void Write(Writer writer, std::span<const std::uint8_t> data, const std::string& name,
             std::string_view extension) {
    bool written = writer(data, name, folder_, sink_);
    outcome_.outputs.push_back({FilePath(name, extension), written});
  }

 private:
  // A name the file system cannot spell is still shown, as near as the locale allows.
  std::filesystem::path FilePath(const std::string& name, std::string_view extension) const {
    if (auto path = platform::OutputPath(folder_, name, extension)) {
      return *std::move(path);
    }
    return folder_ / (platform::GbkToLocale(name) + std::string(extension));
  }

  const std::filesystem::path& folder_;
  platform::MessageSink& sink_;
  RunOutcome& outcome_;
};

// The prefixes are identifiers, so only the base name can spoil one; one warning per run says so.
void WarnIfNotIdentifier(const std::string& baseName, const std::string& name,
                         RunOutcome& outcome) {
  if (IsCIdentifier(name)) {
    return;
  }
  outcome.warnings.push_back(Gbk("警告: 基本名 \"") + baseName + Gbk("\" 使头文件中的名字 \"") +
                             name + Gbk("\" 不是合法的 C 标识符, 数组需改名后才能编译"));
}

void WriteOutputs(const RunSettings& settings, const RunBuffers& buffers, std::uint32_t count,
                  const std::filesystem::path& folder, platform::MessageSink& sink,
                  RunOutcome& outcome) {
  OutputWriter out(folder, sink, outcome);
  std::optional<std::string> firstHeaderName;
  for (const PrefixRow& row : kPrefixRows) {
    bool wantHeader = settings.*row.header == 1;
    bool wantPlot = settings.*row.plot == 1;
    if (!wantHeader && !wantPlot) {
      continue;
    }
    std::string name = std::string(row.prefix) + settings.baseName;
    auto data = SourceData(row.source, buffers, count, settings.ratio);
    if (wantHeader) {
      out.Write(WriteHeaderFile, data, name, ".h");
      firstHeaderName = firstHeaderName.value_or(name);
    }
    if (wantPlot) {
      out.Write(WritePlotScript, data, name, ".m");
    }
  }
  if (settings.listeningCopy == 1) {
    out.Write(WriteListeningCopy, std::span(buffers.decoded).first(count), settings.baseName,
              ".out");
  }
  if (firstHeaderName) {
    WarnIfNotIdentifier(settings.baseName, *firstHeaderName, outcome);
  }
}

std::string CompletionMessage(const RunOutcome& outcome) {
  std::string message = Gbk("编码完成!");
  if (!outcome.AllWritten()) {
    message += Gbk("\n以下文件未能写入:");
    for (const OutputResult& output : outcome.outputs) {
      if (!output.written) {
        message += "\n  " + ShownFileName(output.file);
      }
    }
  }
  for (const std::string& note : outcome.notes) {
    message += "\n" + note;
  }
  for (const std::string& warning : outcome.warnings) {
    message += "\n" + warning;
  }
  return message;
}

RunOutcome Reject(RunStatus status, std::string message, platform::MessageSink& sink) {
  RunOutcome outcome;
  outcome.status = status;
  outcome.message = std::move(message);
  sink.ShowMessage(platform::MessageKind::Error, outcome.message);
  return outcome;
}

void Code(std::int32_t ratio, RunBuffers& buffers, std::uint32_t count) {
  if (ratio == static_cast<std::int32_t>(RatioMode::TwoBit)) {
    CodeTwoBit(buffers.input, buffers.packed, buffers.decoded, count);
  } else {
    CodeFourBit(buffers.input, buffers.packed, buffers.decoded, count);
  }
}

}  // namespace

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink) {
  return RunConversion(settings, sink, ReadWavSamples);
}

RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader) {
  if (!IsKnownRatio(settings.ratio)) {
    return Reject(RunStatus::SettingsRejected,
                  Gbk("无效的压缩比: ") + std::to_string(settings.ratio), sink);
  }
  // The headers' date would otherwise come from the clock, which the variable was set to replace.
  if (std::string problem = platform::SourceDateEpochProblem(); !problem.empty()) {
    return Reject(RunStatus::SettingsRejected, std::move(problem), sink);
  }
  SharedRun().debugOption = static_cast<std::uint8_t>(settings.debug & 0xff);

  RunBuffers buffers;  // not cleared: a run reads only what it has written
  WavReadResult read = reader(buffers.input, settings.wavPath);
  if (!read.ok()) {
    return Reject(RunStatus::InputRejected, read.message, sink);
  }
  const std::uint32_t count = read.sampleCount;
  Code(settings.ratio, buffers, count);
  SharedRun().sampleCount = count;
  SharedRun().ratioMode = settings.ratio;

  RunOutcome outcome;
  outcome.sampleCount = count;
  outcome.warnings = std::move(read.warnings);
  outcome.notes = std::move(read.notes);
  outcome.signalToNoiseDb = SignalToNoiseDb(std::span(buffers.input).first(count),
                                            std::span(buffers.decoded).first(count));
  std::filesystem::path folder =
      settings.outputFolder.empty() ? settings.wavPath.parent_path() : settings.outputFolder;
  WriteOutputs(settings, buffers, count, folder, sink, outcome);

  outcome.message = CompletionMessage(outcome);
  sink.ShowMessage(platform::MessageKind::Completion, outcome.message);
  return outcome;
}

}  // namespace velbrin
