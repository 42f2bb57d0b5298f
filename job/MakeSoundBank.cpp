#include "job/MakeSoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <system_error>
#include <utility>

#include "codec/JoiningThread.h"
#include "codec/LongCodedClip.h"
#include "codec/PlaybackInterpolation.h"
#include "codec/PredictorCosts.h"
#include "export/BankNames.h"
#include "export/WriteHeaderFile.h"
#include "job/ArrayWarnings.h"
#include "job/ChooseBankCodings.h"
#include "job/ChooseBankRatios.h"
#include "job/SignalToNoise.h"
#include "job/UninitialisedBytes.h"
#include "platform/ComposeMessage.h"
#include "platform/DiskOutputStore.h"

namespace velbrin {
namespace {

// A clip coded at one ratio and rate: what the bank stores and what it costs.
struct Coding {
  RatioMode ratio = RatioMode::FourBit;
  CodingRate rate = CodingRate::Full;
  std::uint8_t valpredInitial = 0;
  PostFilter filter = PostFilter::Off;
  std::vector<std::uint8_t> packed;
  std::uint64_t squaredError = 0;  // against the 8-bit samples
  // Against the recording's levels before their rounding, in 1/256 of a squared step, when it
  // has some; else the same as squaredError.
  std::uint64_t recordingError = 0;
  double signalToNoiseDb = 0;
  std::optional<double> recordingSignalToNoiseDb;
};

// A clip read and coded at the ratios and rates the bank may give it, at 8000/s first.
struct CodedBankClip {
  std::string tag;
  std::vector<Coding> codings;

  const Coding* At(RatioMode ratio, CodingRate rate) const {
    for (const Coding& coding : codings) {
      if (coding.ratio == ratio && coding.rate == rate) {
        return &coding;
      }
    }
    return nullptr;
  }
};

std::uint64_t SquaredError(std::span<const std::uint8_t> input,
                           std::span<const std::uint8_t> decoded) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const int error = decoded[i] - input[i];
    sum += static_cast<std::uint64_t>(error * error);
  }
  return sum;
}

// What the heard samples miss of the recording's levels, in 1/256 of a squared step.
std::uint64_t SquaredErrorOfLevels(std::span<const float> levels,
                                   std::span<const std::uint8_t> heard) {
  double sum = 0;
  for (std::size_t i = 0; i < std::min(levels.size(), heard.size()); ++i) {
    const double error = heard[i] - static_cast<double>(levels[i]);
    sum += error * error;
  }
  return static_cast<std::uint64_t>(std::llround(sum * 256));
}

// Room for the longest clip, read into once per clip. Left uninitialised: a short clip touches
// only the pages it fills.
struct BankBuffers {
  std::unique_ptr<std::uint8_t[]> input = UninitialisedBytes(kLongestBankClip);

  std::span<std::uint8_t> Input() { return {input.get(), kLongestBankClip}; }
};

// The clip as the bank plays it at the player's 8000/s ticks against the `count` samples of its
// recording: the samples of its whole code bytes, then silence for those a partial byte would
// have held, so that the samples it never plays count as error (a 2-sample clip at "8:2" plays
// nothing).
std::vector<std::uint8_t> Heard(const LongCodedClip& clip, CodingRate rate, std::size_t count) {
  const std::size_t played = clip.WholePacked().size() * CodesPerByte(clip.ratio);
  return HeardFor(Played(rate, std::span(clip.decoded).first(played)), count);
}

// The recording as a clip of the bank is coded from it: at 8000/s as read, or at a lower rate.
struct ClipSource {
  std::span<const std::uint8_t> samples;
  std::span<const float> levels;
  CodingRate rate = CodingRate::Full;
};

Coding CodeAt(RatioMode ratio, std::span<const std::uint8_t> input, std::span<const float> levels,
              const ClipSource& source, const BankSettings& settings) {
  LongCodedClip clip = CodeLongClip(
      source.samples, {ratio, settings.debug, settings.encoder, settings.filter, source.rate},
      source.levels, {input, levels});
  const std::span<const std::uint8_t> packed = clip.WholePacked();
  const std::vector<std::uint8_t> heard = Heard(clip, source.rate, input.size());
  Coding coding{ratio,
                source.rate,
                clip.valpredInitial,
                clip.filter,
                std::vector(packed.begin(), packed.end()),
                SquaredError(input, heard),
                0,
                SignalToNoiseDb(input, heard),
                std::nullopt};
  coding.recordingError = coding.squaredError * 256;
  if (!levels.empty()) {
    coding.recordingSignalToNoiseDb = SignalToNoiseDb(levels, heard);
    coding.recordingError = SquaredErrorOfLevels(levels, heard);
  }
  return coding;
}

// The optimal encoder searches every clip a bank takes exactly.
static_assert(kLongestBankClip <= kLongestSearch);

// The ratios a clip must be coded at: both when the budget chooses.
std::vector<RatioMode> RatiosToTry(const BankSettings& settings) {
  if (settings.flashBudget) {
    return {RatioMode::FourBit, RatioMode::TwoBit};
  }
  return {settings.ratio};
}

// The rates a clip must be coded at: with a budget, every one from 8000/s down to the rate asked
// for, the lowest the budget may choose; else the rate asked for.
std::vector<CodingRate> RatesToTry(const BankSettings& settings) {
  const CodingRate asked = settings.rate.value_or(CodingRate::Full);
  if (!settings.flashBudget) {
    return {asked};
  }
  std::vector<CodingRate> rates;
  for (CodingRate rate : {CodingRate::Full, CodingRate::ThreeQuarters, CodingRate::Half}) {
    if (SamplesPerSecond(rate) >= SamplesPerSecond(asked)) {
      rates.push_back(rate);
    }
  }
  return rates;
}

// Why a loop cannot be played: reversed or empty (a sampler chunk's last sample before its first),
// or not inside the recording.
platform::Message OutsideTheClip(const SampleLoop& loop, std::uint64_t samples) {
  if (loop.end < loop.start) {
    return platform::Compose("循环 {0}:{1} 是颠倒的: 结束在开始之前", {loop.start, loop.end});
  }
  if (loop.end == loop.start) {
    return platform::Compose("循环 {0}:{1} 是空的, 不含任何采样", {loop.start, loop.end});
  }
  return platform::Compose("循环 {0}:{1} 不在录音的 {2} 个采样之内",
                           {loop.start, loop.end, samples});
}

// The codes in whole bytes may leave the last one to three samples out: a loop to the clip's end
// then ends where the codes do. Nothing when no sample of the loop is left.
std::optional<SampleLoop> LoopPlayed(BankClipResult& result, std::uint64_t played) {
  SampleLoop loop = *result.loop;
  if (loop.start >= played) {
    result.error =
        platform::Compose("循环 {0}:{1} 位于整字节的编码所播放的 {2} 个采样之后 (录音有 {3} 个)",
                          {loop.start, loop.end, played, result.sampleCount});
    return std::nullopt;
  }
  if (loop.end > played) {
    result.warnings.push_back(platform::Compose(
        "警告: 循环结束于 {0}, 整字节的编码只有 {1} 个采样; 循环到 {1} 为止", {loop.end, played}));
    loop.end = static_cast<std::uint32_t>(played);
  }
  return loop;
}

// "S_HUM_LOOP_END (hum.wav, hum-loop-end.wav)": the name and what declares it.
std::string ClashText(const NameClash& clash) {
  std::string sources;
  for (const Declaration& declaration : clash.declarations) {
    if (!declaration.source.empty()) {
      sources += (sources.empty() ? "" : ", ") + declaration.source;
    }
  }
  return sources.empty() ? clash.name : clash.name + " (" + sources + ")";
}

// The loops' names may clash with another clip's; the clips' own names were checked before.
bool RefuseLoopNameClashes(const BankSettings& settings, BankOutcome& outcome) {
  std::vector<TaggedClip> tagged;
  for (const BankClipResult& clip : outcome.clips) {
    tagged.push_back(
        {clip.wavPath.string(), FileTitleTag(clip.wavPath).value_or(""), clip.loop.has_value()});
  }
  const std::vector<NameClash> clashes = BankNameClashes(BankNames(settings.name), tagged);
  for (const NameClash& clash : clashes) {
    const platform::Message clashing =
        platform::Compose("库会两次声明同一名字: {0}", {platform::VerbatimText{ClashText(clash)}});
    platform::Message& error = outcome.clips.front().error;
    error = error.empty() ? clashing : platform::Message::Lines({error, clashing});
  }
  return !clashes.empty();
}

// NAME.h and NAME.c, worked out once, so that the files checked against the recordings are the
// files written. The name is a C identifier: the file system spells it as it is.
struct BankFiles {
  std::filesystem::path header;
  std::filesystem::path source;

  static BankFiles Of(const BankSettings& settings) {
    return {settings.outputFolder / (settings.name + ".h"),
            settings.outputFolder / (settings.name + ".c")};
  }
};

// NAME.h or NAME.c written over one of the recordings would destroy it; links count, so the check
// is on the file, not on the name.
std::optional<std::filesystem::path> BankFileThatIs(std::size_t clip, const BankFiles& files,
                                                    const BankSettings& settings) {
  const std::filesystem::path& wavPath = settings.wavPaths[clip];
  const bool read = clip < settings.inputFiles.size() && settings.inputFiles[clip];
  for (const std::filesystem::path& file : {files.header, files.source}) {
    std::error_code error;
    if (read ? platform::IdentityOfPath(file) == settings.inputFiles[clip]
             : std::filesystem::equivalent(file, wavPath, error)) {
      return file;
    }
  }
  return std::nullopt;
}

std::string TagOf(const BankSettings& settings, std::size_t clip) {
  if (clip < settings.tags.size()) {
    return settings.tags[clip];
  }
  return FileTitleTag(settings.wavPaths[clip]).value_or("");
}

CodedBankClip ReadAndCode(std::size_t clip, const BankFiles& files, const BankSettings& settings,
                          const SampleReader& reader, const RateConverter& converter,
                          BankBuffers& buffers, BankClipResult& result) {
  const std::filesystem::path& wavPath = settings.wavPaths[clip];
  CodedBankClip coded;
  coded.tag = TagOf(settings, clip);
  result.wavPath = wavPath;
  if (auto clash = BankFileThatIs(clip, files, settings)) {
    result.error = platform::Compose("输出文件就是录音本身, 写入会毁掉录音: {0}",
                                     {platform::MessageArgument::FileName(*clash)});
    return coded;
  }
  WavReadResult read = reader(buffers.Input(), wavPath);
  if (!read.ok()) {
    result.error = std::move(read.message);
    result.reason = std::move(read.reason);
    return coded;
  }
  result.warnings = std::move(read.warnings);
  result.loop = settings.loop ? settings.loop : read.loop;
  if (!settings.loop && read.loopProblem) {
    result.warnings.push_back(*read.loopProblem);  // only a bank plays the loop it would have had
  }
  if (result.loop &&
      !(result.loop->start < result.loop->end && result.loop->end <= read.sampleCount)) {
    result.error = OutsideTheClip(*result.loop, read.sampleCount);
    return coded;
  }
  // The loop is counted in the recording's samples: trimming moves it.
  read.loop = result.loop;
  result.shaping = ShapeClip(settings.shaping, buffers.Input(), read);
  result.loop = read.loop;
  result.sampleCount = read.sampleCount;
  result.conversion = std::move(read.conversion);
  const std::span<const std::uint8_t> input = buffers.Input().first(read.sampleCount);
  for (CodingRate rate : RatesToTry(settings)) {
    ClipSource source{input, read.levels};
    std::optional<SamplesAtRate> lowered;
    if (rate != CodingRate::Full) {
      lowered = LowerRate(input, read.levels, rate, converter, kLongestBankClip);
      if (!lowered) {
        result.error =
            converter ? platform::Compose("无法将录音重采样为 {0} Hz", {SamplesPerSecond(rate)})
                      : NoConverterMessage(rate);
        return coded;
      }
      source = {lowered->samples, lowered->levels, rate};
    }
    for (RatioMode ratio : RatiosToTry(settings)) {
      coded.codings.push_back(CodeAt(ratio, input, read.levels, source, settings));
    }
  }
  return coded;
}

// Reads and codes every clip, up to settings.jobs at once: worker w takes clips w, w + jobs, ...
// with buffers of its own, and writes only those clips' slots, which the caller reads once every
// worker has joined.
void ReadAndCodeAll(const BankFiles& files, const BankSettings& settings,
                    const SampleReader& reader, const RateConverter& converter,
                    std::vector<CodedBankClip>& coded, std::vector<BankClipResult>& results) {
  const std::size_t count = settings.wavPaths.size();
  coded.resize(count);
  results.resize(count);
  const std::size_t workers =
      std::clamp<std::size_t>(settings.jobs, 1, std::max<std::size_t>(count, 1));
  const auto work = [&files, &settings, &reader, &converter, &coded, &results, count,
                     workers](std::size_t first) {
    auto buffers = std::make_unique<BankBuffers>();
    for (std::size_t i = first; i < count; i += workers) {
      coded[i] = ReadAndCode(i, files, settings, reader, converter, *buffers, results[i]);
    }
  };
  if (workers == 1) {
    work(0);
    return;
  }
  std::vector<JoiningThread> threads;
  for (std::size_t w = 0; w < workers; ++w) {
    try {
      threads.emplace_back(work, w);
    } catch (const std::system_error&) {
      work(w);  // a thread the system cannot start: its share is coded here instead
    }
  }
}

RatioCosts CostsOf(const CodedBankClip& clip) {
  const Coding& fourBit = *clip.At(RatioMode::FourBit, CodingRate::Full);
  const Coding& twoBit = *clip.At(RatioMode::TwoBit, CodingRate::Full);
  return {fourBit.packed.size(), twoBit.packed.size(), fourBit.squaredError, twoBit.squaredError};
}

std::vector<std::vector<CodingCost>> CodingCostsOf(std::span<const CodedBankClip> coded) {
  std::vector<std::vector<CodingCost>> costs;
  for (const CodedBankClip& clip : coded) {
    std::vector<CodingCost>& ways = costs.emplace_back();
    for (const Coding& coding : clip.codings) {
      ways.push_back({coding.packed.size(), coding.recordingError});
    }
  }
  return costs;
}

// The coding of each clip, as an index into its codings: its only one, or the budget's choice;
// nothing when nothing fits. At 8000/s alone the budget chooses the ratios as it always did,
// against the 8-bit samples; among rates too, against the recording's levels when it has some, as
// the post filter's choice per clip is made.
std::optional<std::vector<std::size_t>> ChooseCodings(const BankSettings& settings,
                                                      std::span<const CodedBankClip> coded) {
  if (!settings.flashBudget) {
    return std::vector<std::size_t>(coded.size(), 0);
  }
  if (RatesToTry(settings).size() > 1) {
    return ChooseBankCodings(CodingCostsOf(coded), *settings.flashBudget);
  }
  std::vector<RatioCosts> costs;
  for (const CodedBankClip& clip : coded) {
    costs.push_back(CostsOf(clip));
  }
  const std::optional<std::vector<RatioMode>> ratios =
      ChooseBankRatios(costs, *settings.flashBudget);
  if (!ratios) {
    return std::nullopt;
  }
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < coded.size(); ++i) {
    const Coding* coding = coded[i].At((*ratios)[i], CodingRate::Full);
    chosen.push_back(static_cast<std::size_t>(coding - coded[i].codings.data()));
  }
  return chosen;
}

// NAME.h and NAME.c replace the earlier pair together: a new header beside an old source would
// compile without a word and play the wrong clips.
void WriteBank(const BankFiles& files, const BankSettings& settings,
               std::span<const BankClip> clips, platform::OutputStore& store,
               platform::MessageSink& sink, BankOutcome& outcome) {
  SoundBankFiles formatted =
      FormatSoundBank(BankNames(settings.name), clips, settings.placement, settings.storage);
  std::vector<platform::StoredFile> contents;
  contents.push_back({files.header, std::move(formatted.header)});
  contents.push_back({files.source, std::move(formatted.source)});
  const platform::WriteResult written =
      platform::ReportIfFailed(store.PutTogether(std::move(contents)), HeaderFailureLine(), sink);
  for (const std::filesystem::path& file : {files.header, files.source}) {
    outcome.outputs.push_back({file, written.written, written.reason});
  }
}

}  // namespace

BankOutcome MakeSoundBank(const BankSettings& settings, platform::MessageSink& sink,
                          const SampleReader& reader, const RateConverter& converter) {
  platform::DiskOutputStore disk;
  return MakeSoundBank(settings, sink, reader, disk, converter);
}

BankOutcome MakeSoundBank(const BankSettings& settings, platform::MessageSink& sink,
                          const SampleReader& reader, platform::OutputStore& store,
                          const RateConverter& converter) {
  BankOutcome outcome;
  const BankFiles files = BankFiles::Of(settings);
  std::vector<CodedBankClip> coded;
  ReadAndCodeAll(files, settings, reader, converter, coded, outcome.clips);
  for (const BankClipResult& clip : outcome.clips) {
    if (!clip.error.empty()) {
      outcome.status = BankStatus::InputRejected;
    }
  }
  if (outcome.status != BankStatus::Completed || RefuseLoopNameClashes(settings, outcome)) {
    outcome.status = BankStatus::InputRejected;
    return outcome;
  }
  const std::optional<std::vector<std::size_t>> chosen = ChooseCodings(settings, coded);
  if (!chosen) {
    outcome.status = BankStatus::OverBudget;
    outcome.totalBytes = SmallestBankBytes(CodingCostsOf(coded));
    return outcome;
  }
  std::vector<BankClip> clips;
  for (std::size_t i = 0; i < coded.size(); ++i) {
    Coding& coding = coded[i].codings[(*chosen)[i]];
    const RatioMode ratio = coding.ratio;
    BankClipResult& result = outcome.clips[i];
    result.ratio = ratio;
    result.valpredInitial = coding.valpredInitial;
    if (settings.filter != PostFilterChoice::Off) {
      result.filter = coding.filter;
    }
    if (settings.rate) {
      result.rate = coding.rate;
    }
    result.bytes = coding.packed.size();
    result.signalToNoiseDb = coding.signalToNoiseDb;
    result.recordingSignalToNoiseDb = coding.recordingSignalToNoiseDb;
    outcome.totalBytes += result.bytes;
    std::optional<SampleLoop> loop;
    if (result.loop) {
      loop =
          LoopPlayed(result, PlayedCount(coding.packed.size() * CodesPerByte(ratio), coding.rate));
      result.loop = loop;
      if (!loop) {
        outcome.status = BankStatus::InputRejected;
      }
    }
    clips.push_back({coded[i].tag, ratio, coding.valpredInitial, std::move(coding.packed), loop,
                     result.filter, result.rate});
  }
  if (outcome.status != BankStatus::Completed) {
    return outcome;
  }
  for (const BankClip& clip : clips) {
    outcome.totalPieces += PieceLengths(clip.packed.size()).size();
  }
  if (outcome.totalPieces > kMostBankPieces) {
    outcome.status = BankStatus::TooManyPieces;
    return outcome;
  }
  if (settings.flashSize && outcome.totalBytes > *settings.flashSize) {
    outcome.status = BankStatus::OverFlash;
    return outcome;
  }
  // The name is a C identifier, so it is ASCII and GBK alike.
  if (settings.placement == BankPlacement::Near) {
    WarnAboutNearBank(settings.name, outcome.totalBytes, outcome.warnings);
  } else {
    WarnAboutFarBank(settings.name, outcome.totalBytes, outcome.warnings);
  }
  WriteBank(files, settings, clips, store, sink, outcome);
  return outcome;
}

}  // namespace velbrin
