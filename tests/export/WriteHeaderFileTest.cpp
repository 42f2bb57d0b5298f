#include "export/WriteHeaderFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/export/Golden.h"

namespace velbrin {
namespace {

using testing::kExampleClock;

constexpr std::string_view kLineBreak = "\r\n";
const HeaderFacts kExampleRun{
    .ratio = RatioMode::FourBit, .sampleCount = 24, .valpredInitial = 0x80, .filter = std::nullopt};

// 0, step, 2 * step, ... (wrapping).
std::vector<std::uint8_t> Series(std::size_t count, std::uint8_t step = 1) {
  std::vector<std::uint8_t> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = static_cast<std::uint8_t>(i * step);
  }
  return values;
}

// The file's lines without their CR LF, in UTF-8 for readable expectations.
std::vector<std::string> Lines(const std::string& gbk) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = gbk.find(kLineBreak, start)) != std::string::npos;
       start = end + kLineBreak.size()) {
    lines.push_back(platform::GbkToUtf8(gbk.substr(start, end - start)).value_or("<not GBK>"));
  }
  EXPECT_EQ(start, gbk.size()) << "the file must end with a line break";
  return lines;
}

// What stands between the array's opening line and its closing "};".
std::string ArrayBody(const std::string& header, std::string_view name) {
  std::string opening = "flash unsigned char " + std::string(name) + "[]={\r\n";
  std::size_t start = header.find(opening);
  EXPECT_NE(start, std::string::npos);
  EXPECT_TRUE(header.ends_with("\r\n};\r\n"));
  start += opening.size();
  return header.substr(start, header.size() - start - std::string_view("};\r\n").size());
}

TEST(FormatHeaderFile, MatchesTheGoldenHeadersByteForByte) {
  struct Case {
    const char* golden;
    const char* name;
    HeaderFacts run;
    std::vector<std::uint8_t> values;
  };
  const Case cases[] = {
      {"adpcm_tone.h", "adpcm_tone", kExampleRun, Series(12, 0x11)},
      {"pcm_tone.h",
       "pcm_tone",
       {.ratio = RatioMode::TwoBit, .sampleCount = 10, .valpredInitial = 154, .filter = {}},
       {0x80, 0x7f, 0x7e, 0x7d, 0x80, 0x83, 0x86, 0x89, 0x8c, 0x8f}},
      {"adpcm_tone-postfilter.h",
       "adpcm_tone",
       {.ratio = RatioMode::FourBit,
        .sampleCount = 24,
        .valpredInitial = 0x80,
        .filter = PostFilter::TwoTap},
       Series(12, 0x11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    EXPECT_EQ(FormatHeaderFile(c.values, platform::FileText::Gbk(c.name), c.run, kExampleClock),
              testing::ReadGolden(c.golden));
  }
}

// The bytes the firmware's tool chain sees, independent of the converter that produced them.
TEST(FormatHeaderFile, WritesTheChineseTextsAsTheirGbkBytes) {
  struct Row {
    const char* text;
    std::string gbk;
  };
  const Row rows[] = {
      {"数据文件", "\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE"},
      {"作者", "\xD7\xF7\xD5\xDF"},
      {"时间", "\xCA\xB1\xBC\xE4"},
      {"压缩比", "\xD1\xB9\xCB\xF5\xB1\xC8"},
      {"压缩后数据大小", "\xD1\xB9\xCB\xF5\xBA\xF3\xCA\xFD\xBE\xDD\xB4\xF3\xD0\xA1"},
      {"采样数据大小", "\xB2\xC9\xD1\xF9\xCA\xFD\xBE\xDD\xB4\xF3\xD0\xA1"},
      {"时间长度", "\xCA\xB1\xBC\xE4\xB3\xA4\xB6\xC8"},
      {"初始值", "\xB3\xF5\xCA\xBC\xD6\xB5"},
  };
  std::string header = FormatHeaderFile(Series(3), platform::FileText::Gbk("adpcm_tone"),
                                        kExampleRun, kExampleClock);
  for (const Row& row : rows) {
    EXPECT_NE(header.find(row.gbk), std::string::npos) << row.text;
  }
}

// With UTF-8 comments the header is the GBK one with its Chinese in UTF-8, and nothing else
// changed: the golden headers, converted, and a name that is Chinese itself.
TEST(FormatHeaderFile, Utf8CommentsDifferFromTheGbkHeaderInTheirBytesOnly) {
  struct Case {
    const char* golden;
    std::string gbkName;
    HeaderFacts run;
    std::vector<std::uint8_t> values;
  };
  const Case cases[] = {
      {"adpcm_tone.h", "adpcm_tone", kExampleRun, Series(12, 0x11)},
      {nullptr,
       platform::Gbk("adpcm_提示音"),
       {.ratio = RatioMode::TwoBit, .sampleCount = 25, .valpredInitial = 154, .filter = {}},
       Series(25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gbkName);
    const std::string gbk =
        FormatHeaderFile(c.values, platform::FileText::Gbk(c.gbkName), c.run, kExampleClock);
    // A UTF-8 header takes its name in UTF-8 too.
    const std::string utf8 = FormatHeaderFile(
        c.values, platform::FileText::Utf8(*platform::GbkToUtf8(c.gbkName)), c.run, kExampleClock);
    if (c.golden) {
      EXPECT_EQ(gbk, testing::ReadGolden(c.golden));
    }
    EXPECT_NE(utf8, gbk);
    // Converting maps ASCII to itself: equal after it, the two differ in the Chinese bytes only.
    EXPECT_EQ(platform::Utf8ToGbk(utf8), gbk);
    EXPECT_NE(utf8.find("//压缩比:8:"), std::string::npos);
    EXPECT_NE(utf8.find("  //valpred初始值\r\n"), std::string::npos);
  }
}

TEST(FormatHeaderFile, NumbersFullRowsOfTenAndEndsTheLastValueWithoutComma) {
  struct Case {
    std::size_t count;
    std::string body;
  };
  const Case cases[] = {
      {0, ""},
      {1, "0x00\r\n"},
      {10, "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09\r\n    //1\r\n"},
      {11,
       "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,    //1\r\n"
       "0x0a\r\n"},
      {20,
       "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,    //1\r\n"
       "0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,0x10,0x11,0x12,0x13\r\n    //2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::string header =
        FormatHeaderFile(Series(c.count), platform::FileText::Gbk("x"), kExampleRun, kExampleClock);
    EXPECT_EQ(ArrayBody(header, "x"), c.body);
    EXPECT_EQ(Lines(header)[3], "//压缩比:8:4   压缩后数据大小: " + std::to_string(c.count));
  }
}

// The array body by the rule, one value at a time: "0x%02x", then "," or the line break, then
// the row number after every tenth value.
std::string BodyByTheRule(std::span<const std::uint8_t> values) {
  std::string body;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "0x%02x", values[i]);
    body += hex.data();
    body += i + 1 < values.size() ? "," : "\r\n";
    if ((i + 1) % 10 == 0) {
      body += "    //" + std::to_string((i + 1) / 10) + "\r\n";
    }
  }
  return body;
}

// Long arrays are built in blocks of rows; the block edges must not show.
TEST(FormatHeaderFile, LongArraysFollowTheSameRule) {
  for (std::size_t count : {639u, 640u, 641u, 1289u, 65536u, 131071u}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> values = Series(count, 37);
    EXPECT_EQ(ArrayBody(FormatHeaderFile(values, platform::FileText::Gbk("x"), kExampleRun,
                                         kExampleClock),
                        "x"),
              BodyByTheRule(values));
  }
}

// Every byte value, in the array and as the start predictor, against printf's "0x%02x".
TEST(FormatHeaderFile, WritesEveryValueAsTwoLowerCaseHexDigits) {
  for (int value = 0; value < 256; ++value) {
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "0x%02x", value);
    HeaderFacts run = kExampleRun;
    run.valpredInitial = static_cast<std::uint8_t>(value);
    const std::vector<std::uint8_t> data{static_cast<std::uint8_t>(value)};

    std::string header = FormatHeaderFile(data, platform::FileText::Gbk("x"), run, kExampleClock);
    EXPECT_EQ(ArrayBody(header, "x"), std::string(hex.data()) + "\r\n");
    EXPECT_EQ(Lines(header)[6],
              "#define valpred_x  " + std::string(hex.data()) + "  //valpred初始值");
  }
}

TEST(FormatHeaderFile, WritesTheRatioCommentOnlyForAKnownRatio) {
  struct Case {
    std::int32_t ratioMode;
    const char* line;
  };
  const Case cases[] = {
      {0, "//压缩比:8:4   压缩后数据大小: 3"},
      {1, "//压缩比:8:2   压缩后数据大小: 3"},
      {2, "   压缩后数据大小: 3"},
      {-1, "   压缩后数据大小: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratioMode);
    HeaderFacts run = kExampleRun;
    run.ratio = static_cast<RatioMode>(c.ratioMode);
    std::vector<std::string> lines =
        Lines(FormatHeaderFile(Series(3), platform::FileText::Gbk("x"), run, kExampleClock));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], c.line);
  }
}

TEST(FormatHeaderFile, GivesThePlayingTimeWithSixExactDecimals) {
  struct Case {
    std::uint32_t sampleCount;
    const char* line;
  };
  const Case cases[] = {
      {0, "#define size_x  0 //采样数据大小  时间长度:0.000000 s"},
      {1, "#define size_x  1 //采样数据大小  时间长度:0.000125 s"},
      {12345, "#define size_x  12345 //采样数据大小  时间长度:1.543125 s"},
      {65536, "#define size_x  65536 //采样数据大小  时间长度:8.192000 s"},
      {4294967295u, "#define size_x  4294967295 //采样数据大小  时间长度:536870.911875 s"},
  };
  for (const Case& c : cases) {
    HeaderFacts run = kExampleRun;
    run.sampleCount = c.sampleCount;
    EXPECT_EQ(
        Lines(FormatHeaderFile(Series(3), platform::FileText::Gbk("x"), run, kExampleClock))[5],
        c.line);
  }
}

TEST(FormatHeaderFile, PrintsTheClockWithoutPadding) {
  struct Case {
    platform::ClockReading time;
    const char* line;
  };
  const Case cases[] = {
      {{2008, 3, 7, 14, 5}, "//== 时间:2008.3.7  14:5 "},
      {{1999, 12, 31, 0, 0}, "//== 时间:1999.12.31  0:0 "},
      {{2026, 1, 1, 23, 59}, "//== 时间:2026.1.1  23:59 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(FormatHeaderFile({}, platform::FileText::Gbk("x"), kExampleRun, c.time))[2],
              c.line);
  }
}

// The name is copied as it is, whatever a C compiler will make of it.
TEST(FormatHeaderFile, UsesTheNameUnchangedInAllThreeIdentifiers) {
  const std::string name = "wav_my tone-" + platform::Gbk("声音");
  std::string header =
      FormatHeaderFile(Series(1), platform::FileText::Gbk(name), kExampleRun, kExampleClock);
  for (const std::string& identifier :
       {"size_" + name + "  ", "valpred_" + name + "  ", "flash unsigned char " + name + "[]={"}) {
    EXPECT_NE(header.find(identifier), std::string::npos) << identifier;
  }
}

// Another storage changes the array's opening line, and adds the include that it needs before
// it; every other line is the "flash" header's.
TEST(FormatHeaderFile, AnotherStorageChangesOnlyTheArraysDeclaration) {
  struct Case {
    ArrayStorage storage;
    std::vector<std::string> declaration;  // the lines in place of "flash unsigned char x[]={"
  };
  const Case cases[] = {
      {ArrayStorage::Flash, {"flash unsigned char x[]={"}},
      {ArrayStorage::AvrGcc, {"const __flash unsigned char x[]={"}},
      {ArrayStorage::Progmem, {"#include <avr/pgmspace.h>", "const unsigned char x[] PROGMEM={"}},
      {ArrayStorage::Sdcc, {"const __code unsigned char x[]={"}},
      {ArrayStorage::Const, {"const unsigned char x[]={"}},
  };
  const std::vector<std::string> flash =
      Lines(FormatHeaderFile(Series(12), platform::FileText::Gbk("x"), kExampleRun, kExampleClock));
  const auto opening = std::find(flash.begin(), flash.end(), "flash unsigned char x[]={");
  ASSERT_NE(opening, flash.end());
  for (const Case& c : cases) {
    std::vector<std::string> expected(flash.begin(), opening);
    expected.insert(expected.end(), c.declaration.begin(), c.declaration.end());
    expected.insert(expected.end(), opening + 1, flash.end());
    EXPECT_EQ(Lines(FormatHeaderFile(Series(12), platform::FileText::Gbk("x"), kExampleRun,
                                     kExampleClock, c.storage)),
              expected)
        << c.declaration.back();
  }
}

}  // namespace
}  // namespace velbrin
