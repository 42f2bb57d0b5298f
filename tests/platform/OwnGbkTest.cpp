// The GBK texts of the files with no converter in the C library: a minimal C library has none,
// and glibc's cannot load its modules under a tight memory limit. This program's iconv_open
// stands in for the C library's and refuses every conversion.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <clocale>

#include "platform/TextEncoding.h"

extern "C" iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

namespace velbrin::platform {
namespace {

TEST(OwnGbk, ConvertsWithoutTheCLibrary) {
  ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
  ASSERT_FALSE(ConvertText("é", "UTF-8", "ISO-8859-1"));  // the C library's converters are gone
  EXPECT_EQ(Gbk("数据文件"), "\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE");
  EXPECT_EQ(Utf8ToGbk("提示音_1"), "\xCC\xE1\xCA\xBE\xD2\xF4_1");
  EXPECT_EQ(GbkToUtf8("\xCC\xE1\xCA\xBE\xD2\xF4"), "提示音");
  EXPECT_EQ(LocaleToGbk("门铃"), Gbk("门铃"));
  EXPECT_EQ(GbkToFileName(Gbk("门铃")), "门铃");
  EXPECT_EQ(GbkToLocale(Gbk("编码完成!")), "编码完成!");
  std::setlocale(LC_ALL, "C");
}

// A name GBK cannot hold is refused, and a literal never comes out as UTF-8 under GBK's name.
TEST(OwnGbk, NeverWritesUtf8ForGbk) {
  EXPECT_FALSE(Utf8ToGbk("한국어"));
  EXPECT_FALSE(LocaleToGbk("\xF0\x9F\x8E\xB5"));
  EXPECT_EQ(Gbk("音♫"), "\xD2\xF4?");
}

}  // namespace
}  // namespace velbrin::platform
