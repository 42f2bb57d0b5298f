#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <clocale>
#include <string>
#include <vector>

#include "platform/GbkTable.h"

namespace velbrin::platform {
namespace {

TEST(TextEncoding, OwnTextsRoundTripThroughGbk) {
  for (const std::string utf8 : {"打开文件失败!", "编码完成!", "wrong", "", "提示音_1"}) {
    std::optional<std::string> gbk = Utf8ToGbk(utf8);
    ASSERT_TRUE(gbk) << utf8;
    EXPECT_EQ(GbkToUtf8(*gbk), utf8);
    EXPECT_EQ(Gbk(utf8), *gbk);
  }
}

// The bytes the generated headers carry.
TEST(TextEncoding, GbkBytesAreTheCodePagesOwn) {
  EXPECT_EQ(Gbk("数据文件"), "\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE");
  EXPECT_EQ(Gbk("压缩比"), "\xD1\xB9\xCB\xF5\xB1\xC8");
}

TEST(TextEncoding, RefusesWhatTheOtherSideCannotHold) {
  EXPECT_FALSE(GbkToUtf8("\x81"));              // a lead byte without its trail
  EXPECT_FALSE(GbkToUtf8("ab\xFF"));            // never a GBK byte
  EXPECT_FALSE(Utf8ToGbk("\xC3"));              // broken UTF-8
  EXPECT_FALSE(Utf8ToGbk("\xF0\x9F\x8E\xB5"));  // a character GBK lacks
  EXPECT_FALSE(GbkToFileName("tone\x81"));
  EXPECT_EQ(GbkToFileName(Gbk("提示音")), "提示音");
}

// Converters are kept for reuse: a text refused half-way must leave nothing behind for the next
// text between the same encodings.
TEST(TextEncoding, EachTextIsConvertedAfresh) {
  const char* const refused[] = {"\xC3", "\xE9\x9F", "a\xF0\x9F\x8E\xB5"};
  for (const char* text : refused) {
    EXPECT_FALSE(Utf8ToGbk(text));
    EXPECT_EQ(Utf8ToGbk("音"), "\xD2\xF4");
    EXPECT_FALSE(GbkToUtf8("\xD2"));
    EXPECT_EQ(GbkToUtf8("\xD2\xF4"), "音");
  }
}

// The one table every build converts with stands for glibc's GBK, code for code, both ways.
TEST(TextEncoding, GbkTableIsGlibcsGbk) {
  iconv_t toUtf32 = iconv_open("UTF-32LE", "GBK");
  ASSERT_NE(toUtf32, reinterpret_cast<iconv_t>(-1));
  std::size_t characters = 0;
  for (unsigned lead = kFirstLead; lead < 0xFF; ++lead) {
    for (unsigned trail = kFirstTrail; trail < 0xFF; ++trail) {
      std::array<char, 2> code{static_cast<char>(lead), static_cast<char>(trail)};
      std::array<unsigned char, 8> wide{};
      char* in = code.data();
      char* out = reinterpret_cast<char*>(wide.data());
      std::size_t inLeft = code.size();
      std::size_t outLeft = wide.size();
      iconv(toUtf32, nullptr, nullptr, nullptr, nullptr);
      const bool glibcHasIt = iconv(toUtf32, &in, &inLeft, &out, &outLeft) == 0 && inLeft == 0 &&
                              outLeft == wide.size() - 4;
      const char32_t glibcs = glibcHasIt ? wide[0] | wide[1] << 8 | wide[2] << 16 : 0;
      const std::optional<char32_t> ours =
          GbkCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      ASSERT_EQ(ours.value_or(0), glibcs) << std::hex << lead << ' ' << trail;
      if (ours) {
        ++characters;
        ASSERT_EQ(GbkCodeOf(*ours), lead << 8 | trail) << std::hex << lead << ' ' << trail;
      }
    }
  }
  iconv_close(toUtf32);
  EXPECT_EQ(characters, 21791U);
}

class GbkToLocaleTest : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GbkToLocaleTest, ShowsTheTextInAUtf8Locale) {
  ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
  EXPECT_EQ(GbkToLocale(Gbk("打开文件失败!")), "打开文件失败!");
}

// A message is never lost: what the locale cannot show becomes '?', one per character, and the
// bytes around it survive.
TEST_F(GbkToLocaleTest, ReplacesWhatTheLocaleCannotShow) {
  struct Case {
    std::string gbk;
    std::string shown;
  };
  ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
  const std::vector<Case> inUtf8{
      {"tone\x81\n", "tone?\n"},      // a stray lead byte keeps the newline after it
      {"\x81\x30ok", "?0ok"},         // a lead byte before a byte that cannot trail
      {"a\xFF" + Gbk("音"), "a?音"},  // a byte GBK never uses
  };
  for (const Case& c : inUtf8) {
    EXPECT_EQ(GbkToLocale(c.gbk), c.shown);
  }

  ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
  EXPECT_EQ(GbkToLocale(Gbk("编码完成!\n")), std::string(4, '?') + "!\n");
}

// Names come in the locale's encoding and go out in it: in a GBK locale the bytes already are the
// GBK form; the C locale's ASCII stands for UTF-8.
TEST_F(GbkToLocaleTest, NamesAreDecodedAndSpeltInTheLocalesEncoding) {
  struct Case {
    const char* locale;
    std::string outside;  // the name as typed and as the file system spells it
  };
  const Case cases[] = {
      {"zh_CN.GBK", Gbk("提示音")},
      {"zh_CN.UTF-8", "提示音"},
      {"C.UTF-8", "提示音"},
      {"C", "提示音"},
  };
  for (const Case& c : cases) {
    if (!std::setlocale(LC_ALL, c.locale)) {
      ADD_FAILURE() << c.locale << " is not installed (scripts/setup.sh generates it)";
      continue;
    }
    EXPECT_EQ(LocaleToGbk(c.outside), Gbk("提示音")) << c.locale;
    EXPECT_EQ(LocaleToUtf8(c.outside), "提示音") << c.locale;
    EXPECT_EQ(GbkToFileName(Gbk("提示音")), c.outside) << c.locale;
  }
  ASSERT_TRUE(std::setlocale(LC_ALL, "zh_CN.GBK"));
  EXPECT_FALSE(LocaleToGbk("tone\x81"));  // a lead byte without its trail
  EXPECT_FALSE(GbkToFileName("tone\x81"));
  ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
  EXPECT_FALSE(LocaleToGbk(Gbk("提示音")));  // GBK bytes are no UTF-8
}

}  // namespace
}  // namespace velbrin::platform
