#include "export/WriteHeaderFile.h"

#include <array>
#include <cstddef>

#include "export/AppendDecimal.h"
#include "platform/OutputFile.h"
#include "platform/TextEncoding.h"

namespace velbrin {
namespace {

using platform::Gbk;

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kValuesPerRow = 10;
constexpr std::uint32_t kSamplesPerSecond = 8000;
constexpr std::uint32_t kMicrosecondsPerSample = 1'000'000 / kSamplesPerSecond;

// "0x00," to "0xff,": every value but the last is followed by its comma.
constexpr std::size_t kHexWidth = 4;
constexpr auto kHexValues = [] {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::array<std::array<char, kHexWidth + 1>, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    table[value] = {'0', 'x', kDigits[value >> 4], kDigits[value & 0xf], ','};
  }
  return table;
}();

// The fixed texts of a header, in GBK, converted once.
struct HeaderTexts {
  std::string fileInformation = Gbk("//== PCM/ADPCM 数据文件\r\n//== 作者:Morvek \r\n//== 时间:");
  std::string ratioFourBit = Gbk("//压缩比:8:4");
  std::string ratioTwoBit = Gbk("//压缩比:8:2");
  std::string packedSize = Gbk("   压缩后数据大小: ");
  std::string sampleSize = Gbk(" //采样数据大小  时间长度:");
  std::string predictorComment = Gbk("  //valpred初始值\r\n\r\n");
  std::string createFailed = Gbk("创建文件失败!\n");
};

const HeaderTexts& Texts() {
  static const HeaderTexts texts;
  return texts;
}

// Room for the fixed lines, the name three times, "0xNN," per value and a row number per row.
std::size_t Capacity(std::size_t valueCount, std::size_t nameSize) {
  constexpr std::size_t kFixedBytes = 320;
  constexpr std::size_t kRowNumberBytes = 20;
  return kFixedBytes + 3 * nameSize + (kHexWidth + 1) * valueCount +
         kRowNumberBytes * (valueCount / kValuesPerRow + 1);
}

void AppendFileInformation(std::string& out, const platform::ClockReading& time) {
  out += Texts().fileInformation;
  AppendDecimal(out, time.year);
  out += '.';
  AppendDecimal(out, time.month);
  out += '.';
  AppendDecimal(out, time.day);
  out += "  ";
  AppendDecimal(out, time.hour);
  out += ':';
  AppendDecimal(out, time.minute);
  out += ' ';
  out += kLineBreak;
}

// The ratio comment, when the ratio is known, shares its line with the size comment.
void AppendSizeComments(std::string& out, std::int32_t ratioMode, std::size_t valueCount) {
  if (ratioMode == static_cast<std::int32_t>(RatioMode::FourBit)) {
    out += Texts().ratioFourBit;
  } else if (ratioMode == static_cast<std::int32_t>(RatioMode::TwoBit)) {
    out += Texts().ratioTwoBit;
  }
  out += Texts().packedSize;
  AppendDecimal(out, valueCount);
  out += kLineBreak;
}

// The playing time with six decimals; exact, since a sample lasts 125 microseconds.
void AppendSeconds(std::string& out, std::uint32_t sampleCount) {
  AppendDecimal(out, sampleCount / kSamplesPerSecond);
  std::uint32_t micro = sampleCount % kSamplesPerSecond * kMicrosecondsPerSample;
  std::array<char, 7> fraction{'.'};
  for (std::size_t digit = fraction.size() - 1; digit > 0; --digit) {
    fraction[digit] = static_cast<char>('0' + micro % 10);
    micro /= 10;
  }
  out.append(fraction.data(), fraction.size());
}

void AppendDefines(std::string& out, std::string_view name, const ConversionRun& run) {
  out += kLineBreak;
  out += "#define size_";
  out += name;
  out += "  ";
  AppendDecimal(out, run.sampleCount);
  out += Texts().sampleSize;
  AppendSeconds(out, run.sampleCount);
  out += " s";
  out += kLineBreak;

  out += "#define valpred_";
  out += name;
  out += "  ";
  out.append(kHexValues[run.valpredInitial].data(), kHexWidth);
  out += Texts().predictorComment;
}

// Rows of ten values; a full row is numbered after its last value's separator, so the number of
// a final full row stands on a line of its own.
void AppendArray(std::string& out, std::span<const std::uint8_t> data, std::string_view name) {
  out += "flash unsigned char ";
  out += name;
  out += "[]={";
  out += kLineBreak;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto& hex = kHexValues[data[i]];
    if (i + 1 < data.size()) {
      out.append(hex.data(), hex.size());
    } else {
      out.append(hex.data(), kHexWidth);
      out += kLineBreak;
    }
    if ((i + 1) % kValuesPerRow == 0) {
      out += "    //";
      AppendDecimal(out, (i + 1) / kValuesPerRow);
      out += kLineBreak;
    }
  }
  out += "};";
  out += kLineBreak;
}

}  // namespace

std::string FormatHeaderFile(std::span<const std::uint8_t> data, std::string_view gbkName,
                             const ConversionRun& run, const platform::ClockReading& time) {
  std::string out;
  out.reserve(Capacity(data.size(), gbkName.size()));
  AppendFileInformation(out, time);
  AppendSizeComments(out, run.ratioMode, data.size());
  AppendDefines(out, gbkName, run);
  AppendArray(out, data, gbkName);
  return out;
}

bool WriteHeaderFile(std::span<const std::uint8_t> data, std::string_view gbkName,
                     const std::filesystem::path& folder, platform::MessageSink& sink) {
  const platform::ClockReading time = platform::ReadClock();
  return platform::WriteNamedOutput(folder, gbkName, ".h",
                                    FormatHeaderFile(data, gbkName, SharedRun(), time),
                                    Texts().createFailed, sink);
}

}  // namespace velbrin
