#include "export/WriteHeaderFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>

#include "export/AppendDecimal.h"
#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"

namespace velbrin {
namespace {

using platform::Gbk;

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kValuesPerRow = 10;
constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

// "0x00," to "0xff,": every value but the last is followed by its comma.
constexpr std::size_t kHexWidth = 4;
constexpr std::size_t kValueBytes = kHexWidth + 1;
constexpr auto kHexValues = [] {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::array<std::array<char, kValueBytes>, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    table[value] = {'0', 'x', kDigits[value >> 4], kDigits[value & 0xf], ','};
  }
  return table;
}();

// The fixed texts of a header in the encoding of its comments, converted once; the writer's
// console line is a message, always GBK.
struct HeaderTexts {
  explicit HeaderTexts(platform::TextEncoding encoding)
      : fileInformation(
            InFile(encoding, "//== PCM/ADPCM 数据文件\r\n//== 作者:Morvek \r\n//== 时间:")),
        ratioFourBit(InFile(encoding, "//压缩比:8:4")),
        ratioTwoBit(InFile(encoding, "//压缩比:8:2")),
        packedSize(InFile(encoding, "   压缩后数据大小: ")),
        sampleSize(InFile(encoding, " //采样数据大小  时间长度:")),
        predictorComment(InFile(encoding, "  //valpred初始值\r\n")),
        filterComment(InFile(encoding, "  //后置滤波: 0 无, 1 两点平均 (y + y1 + 1) >> 1\r\n")),
        rateComment(InFile(encoding, "  //采样率, 播放时线性插值到 8000\r\n")) {}

  static std::string InFile(platform::TextEncoding encoding, std::string_view utf8) {
    return encoding == platform::TextEncoding::Utf8 ? std::string(utf8) : Gbk(utf8);
  }

  std::string fileInformation;
  std::string ratioFourBit;
  std::string ratioTwoBit;
  std::string packedSize;
  std::string sampleSize;
  std::string predictorComment;
  std::string filterComment;
  std::string rateComment;
};

const HeaderTexts& Texts(platform::TextEncoding encoding) {
  static const HeaderTexts gbk(platform::TextEncoding::Gbk);
  static const HeaderTexts utf8(platform::TextEncoding::Utf8);
  return encoding == platform::TextEncoding::Utf8 ? utf8 : gbk;
}

// Room for the fixed lines, the name four times, "0xNN," per value and a row number per row.
std::size_t Capacity(std::size_t valueCount, std::size_t nameSize) {
  constexpr std::size_t kFixedBytes = 400;
  constexpr std::size_t kRowNumberBytes = 20;
  return kFixedBytes + 4 * nameSize + kValueBytes * valueCount +
         kRowNumberBytes * (valueCount / kValuesPerRow + 1);
}

void AppendFileInformation(std::string& out, const HeaderTexts& texts,
                           const platform::ClockReading& time) {
  out += texts.fileInformation;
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
void AppendSizeComments(std::string& out, const HeaderTexts& texts, RatioMode ratio,
                        std::size_t valueCount) {
  if (ratio == RatioMode::FourBit) {
    out += texts.ratioFourBit;
  } else if (ratio == RatioMode::TwoBit) {
    out += texts.ratioTwoBit;
  }
  out += texts.packedSize;
  AppendDecimal(out, valueCount);
  out += kLineBreak;
}

// The playing time with six decimals; exact at 8000/s and 4000/s, whose samples last 125 and 250
// microseconds, and rounded down at 6000/s.
void AppendSeconds(std::string& out, std::uint32_t sampleCount, std::uint32_t rate) {
  AppendDecimal(out, sampleCount / rate);
  std::uint64_t micro = sampleCount % rate * kMicrosecondsPerSecond / rate;
  std::array<char, 7> fraction{'.'};
  for (std::size_t digit = fraction.size() - 1; digit > 0; --digit) {
    fraction[digit] = static_cast<char>('0' + micro % 10);
    micro /= 10;
  }
  out.append(fraction.data(), fraction.size());
}

void AppendDefines(std::string& out, const HeaderTexts& texts, std::string_view name,
                   const HeaderFacts& facts) {
  out += kLineBreak;
  out += "#define size_";
  out += name;
  out += "  ";
  AppendDecimal(out, facts.sampleCount);
  out += texts.sampleSize;
  AppendSeconds(out, facts.sampleCount, SamplesPerSecond(facts.rate));
  out += " s";
  out += kLineBreak;

  out += "#define valpred_";
  out += name;
  out += "  ";
  out.append(kHexValues[facts.valpredInitial].data(), kHexWidth);
  out += texts.predictorComment;

  if (facts.filter) {
    out += "#define postfilter_";
    out += name;
    out += "  ";
    AppendDecimal(out, static_cast<unsigned>(*facts.filter));
    out += texts.filterComment;
  }
  if (facts.rate != CodingRate::Full) {
    out += "#define rate_";
    out += name;
    out += "  ";
    AppendDecimal(out, SamplesPerSecond(facts.rate));
    out += texts.rateComment;
  }
  out += kLineBreak;
}

// Copies `text` to `at` and returns the end of the copy.
char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Values with their commas; the last value of the array ends its line instead.
char* PutValues(char* at, std::span<const std::uint8_t> values, bool endsArray) {
  for (std::uint8_t value : values) {
    std::memcpy(at, kHexValues[value].data(), kValueBytes);
    at += kValueBytes;
  }
  if (endsArray) {
    at[-1] = '\r';
    *at++ = '\n';
  }
  return at;
}

constexpr std::size_t kRowNumberDigits = std::numeric_limits<std::size_t>::digits10 + 1;

// The number of the row just completed, as text, counted up in place: cheaper than converting
// it afresh for every row.
class RowNumber {
 public:
  std::string_view Next() {
    std::size_t digit = digits_.size();
    while (digits_[--digit] == '9') {
      digits_[digit] = '0';
    }
    ++digits_[digit];
    first_ = std::min(first_, digit);
    return {digits_.data() + first_, digits_.size() - first_};
  }

 private:
  static constexpr auto kZeros = [] {
    std::array<char, kRowNumberDigits> zeros{};
    zeros.fill('0');
    return zeros;
  }();

  std::array<char, kRowNumberDigits> digits_ = kZeros;
  std::size_t first_ = digits_.size() - 1;
};

// Rows of ten values, each full row numbered after its last value's separator, so the number of
// a final full row stands on a line of its own. Rows are built in a local block and appended
// some at a time.
void AppendValueRows(std::string& out, std::span<const std::uint8_t> data) {
  constexpr std::string_view kRowNumberStart = "    //";
  // Ten values (a last one ends with CR LF, a byte more than its comma), the number, CR LF.
  constexpr std::size_t kRowBytes = kValuesPerRow * kValueBytes + 1 + kRowNumberStart.size() +
                                    kRowNumberDigits + kLineBreak.size();
  constexpr std::size_t kRowsPerBlock = 64;
  std::array<char, kRowsPerBlock * kRowBytes> block;

  RowNumber rowNumber;
  while (data.size() >= kValuesPerRow) {
    char* at = block.data();
    for (std::size_t row = 0; row < kRowsPerBlock && data.size() >= kValuesPerRow; ++row) {
      at = PutValues(at, data.first(kValuesPerRow), data.size() == kValuesPerRow);
      at = Put(at, kRowNumberStart);
      at = Put(at, rowNumber.Next());
      at = Put(at, kLineBreak);
      data = data.subspan(kValuesPerRow);
    }
    out.append(block.data(), at);
  }
  if (!data.empty()) {
    out.append(block.data(), PutValues(block.data(), data, true));
  }
}

void AppendArray(std::string& out, std::span<const std::uint8_t> data, std::string_view name,
                 ArrayStorage storage) {
  const StorageDeclaration declaration = DeclarationOf(storage);
  if (!declaration.include.empty()) {
    out += declaration.include;
    out += kLineBreak;
  }
  out += declaration.before;
  out += "unsigned char ";
  out += name;
  out += "[]";
  out += declaration.after;
  out += "={";
  out += kLineBreak;
  AppendValueRows(out, data);
  out += "};";
  out += kLineBreak;
}

}  // namespace

std::string FormatHeaderFile(std::span<const std::uint8_t> data, const platform::FileText& name,
                             const HeaderFacts& facts, const platform::ClockReading& time,
                             ArrayStorage storage) {
  const HeaderTexts& texts = Texts(name.encoding());
  std::string out;
  out.reserve(Capacity(data.size(), name.bytes().size()));
  AppendFileInformation(out, texts, time);
  AppendSizeComments(out, texts, facts.ratio, data.size());
  AppendDefines(out, texts, name.bytes(), facts);
  AppendArray(out, data, name.bytes(), storage);
  return out;
}

platform::Message HeaderFailureLine() {
  return platform::MessageText("创建文件失败!\n");
}

}  // namespace velbrin
