#include "cli/ShownName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "cli/ConsoleText.h"
#include "platform/ComposeMessage.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {
namespace {

// Names as a line shows them: as they are unless a character would break the line, quoted then
// the way coreutils' ls quotes them, so that the shown text pasted into bash names the file.
TEST(ShownNameTest, QuotesOnlyNamesThatWouldBreakTheLine) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"clip.wav", "clip.wav"},
      {"dir with space/it's.wav", "dir with space/it's.wav"},
      {"提示音.wav", "提示音.wav"},
      {"a\nb.wav", "'a'$'\\n''b.wav'"},
      {"\tstart", "$'\\t''start'"},
      {"end\r", "'end'$'\\r'"},
      {"two\n\n", "'two'$'\\n\\n'"},
      {"esc\x1b[2J", "'esc'$'\\033''[2J'"},
      {"del\x7f", "'del'$'\\177'"},
      {"it's\n", "'it'\\''s'$'\\n'"},
      {"nel\xc2\x85.wav", "'nel'$'\\302\\205''.wav'"},         // U+0085, C1
      {"ls\xe2\x80\xa8.wav", "'ls'$'\\342\\200\\250''.wav'"},  // U+2028
      {"ps\xe2\x80\xa9", "'ps'$'\\342\\200\\251'"},            // U+2029
      {"folder\n/adpcm_x.h", "'folder'$'\\n''/adpcm_x.h'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
    EXPECT_EQ(HasLineBreakingCharacter(c.name), c.shown != c.name) << c.name;
    EXPECT_EQ(ShownName(c.shown).find('\n'), std::string::npos);
  }
}

// The UTF-8 sequences of C1 and the separators are ordinary characters in GBK text: 0xC2 0x85 is
// a Chinese character there, so only text that is UTF-8 is searched for them.
TEST(ShownNameTest, LeavesGbkTextThatIsNoUtf8Alone) {
  const std::string gbk = "\xc2\x85\xcc\xe1";  // two GBK characters, not UTF-8
  EXPECT_FALSE(HasLineBreakingCharacter(gbk));
  EXPECT_EQ(ShownName(gbk), gbk);
  EXPECT_EQ(ShownName("\xcc\xe1\n"), "'\xcc\xe1'$'\\n'");
}

// A message as a printed line shows it: a path keeps the system's bytes (GBK in a GBK locale,
// where a round trip through UTF-8 would be the only way to lose them) and every value that would
// break the line is quoted.
TEST(ShownMessageTest, KeepsAPathsBytesAndQuotesWhatWouldBreakTheLine) {
  using platform::MessageArgument;
  const std::string gbk = platform::Gbk("声音");
  const platform::Message message =
      platform::Compose("{0}: the title \"{1}\", {2}",
                        {MessageArgument::Path("a/" + gbk + ".wav"), MessageArgument::Path("x\ny"),
                         platform::VerbatimText{"tab\there"}});
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "zh_CN.GBK")) << "scripts/setup.sh generates zh_CN.GBK";
  EXPECT_EQ(ShownMessage(message),
            "a/" + gbk + ".wav: the title \"'x'$'\\n''y'\", 'tab'$'\\t''here'");
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  EXPECT_EQ(ShownMessage(platform::Compose("{0}", {MessageArgument::Path("声音.wav")})),
            "声音.wav");
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
}  // namespace velbrin::cli
