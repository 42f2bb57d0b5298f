#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/WrapText.h"
#include "platform/TextEncoding.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

namespace velbrin::testing {
namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kProgram = VELBRIN_CLI_PROGRAM;

enum class Shown { English, ChineseUtf8, ChineseGbk };

struct LocaleCase {
  const char* name;
  Environment environment;  // LANGUAGE is always set, empty meaning unset to gettext
  Shown shown;
};

// gettext's order (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), Chinese only where the character set
// holds it: the C locale ignores LANGUAGE and shows ASCII, C.UTF-8 is not a Chinese locale.
const std::vector<LocaleCase> kLocales{
    {"C", {{"LC_ALL", "C"}, {"LANGUAGE", ""}}, Shown::English},
    {"CIgnoresLanguage", {{"LC_ALL", "C"}, {"LANGUAGE", "zh_CN"}}, Shown::English},
    {"CUtf8", {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}}, Shown::English},
    {"EnglishLang", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, Shown::English},
    {"ChineseUtf8", {{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", ""}}, Shown::ChineseUtf8},
    {"ChineseGbk", {{"LC_ALL", "zh_CN.GBK"}, {"LANGUAGE", ""}}, Shown::ChineseGbk},
    {"LanguageBeforeLocale",
     {{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", "en_GB:zh_CN"}},
     Shown::English},
    {"LanguageChineseInEnglishLocale",
     {{"LC_ALL", "en_US.UTF-8"}, {"LANGUAGE", "fr:zh_CN"}},
     Shown::ChineseUtf8},
    {"MessagesCategoryCounts",
     {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANGUAGE", ""}},
     Shown::ChineseUtf8},
    {"ChineseMessagesInAsciiCharacters",
     {{"LC_ALL", ""}, {"LC_CTYPE", "C"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANGUAGE", ""}},
     Shown::English},
};

// The texts as the user's locale shows them.
std::string InLocale(Shown shown, std::string_view english, std::string_view chinese) {
  switch (shown) {
    case Shown::English:
      return std::string(english);
    case Shown::ChineseUtf8:
      return std::string(chinese);
    case Shown::ChineseGbk:
      return platform::Gbk(chinese);
  }
  return {};
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class MessageLanguageTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  ProgramResult Run(const std::vector<std::string>& args) const {
    return RunProgram(kProgram, args, run_.path(), GetParam().environment);
  }

  TempDir run_;
};

// A fixed text, a composed one whose values a translation puts in another order, a warning and
// the command line's own usage error, each in the chosen language and the locale's encoding.
TEST_P(MessageLanguageTest, MessagesComeInTheLocalesLanguageAndEncoding) {
  const Shown shown = GetParam().shown;
  WriteFile(run_ / "bad.wav", std::string_view("RIFX\x04\0\0\0WAVE", 12));
  std::vector<std::uint8_t> samples(60, 128);
  WriteFile(run_ / "short.wav",
            WavBuilder().Riff().Format().ChunkWithSize("data", 100, samples).Bytes());
  struct Expected {
    std::vector<std::string> args;
    std::string english;
    std::string chinese;
  };
  const std::vector<Expected> rows{
      {{"missing.wav"},
       "velbrin-cli: missing.wav: Failed to open the file! (",
       "velbrin-cli: missing.wav: 打开文件失败! ("},
      {{"bad.wav"},
       "velbrin-cli: bad.wav: Not a valid WAV file: the file starts with \"RIFX\", not \"RIFF\"\n",
       "velbrin-cli: bad.wav: 不是有效的WAV文件: 文件头为 \"RIFX\", 不是 \"RIFF\"\n"},
      {{"-q", "short.wav"},
       "velbrin-cli: short.wav: Warning: the file ends within its data: 40 of the 100 declared "
       "samples are missing; only the 60 present are used\n",
       "velbrin-cli: short.wav: 警告: 文件在数据中结束, 声明的 100 个采样中缺少 40 个, "
       "只使用现有的 60 个\n"},
      {{"-t", "nothing", "short.wav"},
       "velbrin-cli: --outputs: unknown output \"nothing\"",
       "velbrin-cli: --outputs: 未知的输出 \"nothing\""},
  };
  for (const Expected& row : rows) {
    const ProgramResult result = Run(row.args);
    const std::string expected = InLocale(shown, row.english, row.chinese);
    EXPECT_NE(result.err.find(expected), std::string::npos)
        << row.args.back() << "\nexpected: " << expected << "\ngot: " << result.err;
    if (shown == Shown::English) {
      EXPECT_TRUE(IsAscii(result.err)) << result.err;
    }
  }
}

// The help in the chosen language, every line within 80 columns when standard output is no
// terminal, a Chinese character counting two.
TEST_P(MessageLanguageTest, HelpIsTranslatedAndWrappedToEightyColumns) {
  const Shown shown = GetParam().shown;
  const ProgramResult result = Run({"--help"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  for (const auto& [english, chinese] : std::vector<std::pair<std::string, std::string>>{
           {"Usage: velbrin-cli [OPTIONS]", "用法: velbrin-cli [选项]"},
           {"print this help message and exit", "显示本帮助信息并退出"},
           {"coding ratio (default 8:4)", "压缩比 (默认 8:4)"}}) {
    EXPECT_NE(result.out.find(InLocale(shown, english, chinese)), std::string::npos)
        << english << "\n"
        << result.out;
  }
  const std::string utf8 =
      shown == Shown::ChineseGbk ? platform::GbkToUtf8(result.out).value_or("") : result.out;
  ASSERT_FALSE(utf8.empty());
  std::size_t longest = 0;
  for (std::size_t from = 0, to = 0; from < utf8.size(); from = to + 1) {
    to = std::min(utf8.find('\n', from), utf8.size());
    longest = std::max(longest, cli::DisplayWidth(std::string_view(utf8).substr(from, to - from)));
  }
  EXPECT_LE(longest, 80u) << utf8;
  EXPECT_GT(longest, 60u) << "the lines are filled";
}

INSTANTIATE_TEST_SUITE_P(Locales, MessageLanguageTest, ::testing::ValuesIn(kLocales),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace velbrin::testing
