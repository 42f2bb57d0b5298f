#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/CatalogueKeys.h"
#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"
#include "platform/TextEncoding.h"

namespace velbrin::platform {
namespace {

constexpr const char* kSourceFolder = VELBRIN_SOURCE_DIR;
constexpr const char* kLocaleFolder = VELBRIN_LOCALE_FOLDER;

// The marks of the texts a user reads: the core's fixed and composed messages and table keys,
// the command line's own texts and the translated front-end texts; and the page's own texts, its
// elements' data-text without a data-context (those with one are the dialog's, translated in its
// Qt catalogue) and its scripts' pageText() marks.
constexpr std::string_view kExtract =
    "cd '{0}' && { find platform wav job import export cli web -name '*.cpp' -o -name '*.h' | "
    "sort | LC_ALL=C.UTF-8 xgettext --from-code=UTF-8 --language=C++ -k -kMessageText -kCompose "
    "-kMessageId -kTranslate -kLocalized --no-wrap -f - -o -; "
    "find web/page -name '*.js' | sort | LC_ALL=C.UTF-8 xgettext --from-code=UTF-8 "
    "--language=JavaScript -k -kpageText --no-wrap -f - -o -; "
    "grep -o '<[^>]*data-text=\"[^\"]*\"[^>]*>' web/page/index.html | grep -v data-context | "
    "sed -E 's/.*data-text=\"([^\"]*)\".*/msgid \"\\1\"\\nmsgstr \"\"/'; } 2>/dev/null";

std::string RunShell(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string output;
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) {
    output += buffer.data();
  }
  return output;
}

std::string Unquoted(std::string_view line) {
  std::string text;
  for (std::size_t i = line.find('"') + 1; i + 1 < line.size(); ++i) {
    if (line[i] == '\\' && i + 2 < line.size()) {
      ++i;
      text.push_back(line[i] == 'n' ? '\n' : line[i]);
    } else {
      text.push_back(line[i]);
    }
  }
  return text;
}

// The msgids of xgettext's output: a "msgid" line and the quoted lines after it.
std::set<std::string> KeysInSources() {
  const std::string pot = RunShell(FillPlaceholders(kExtract, {kSourceFolder}));
  std::set<std::string> keys;
  std::string current;
  bool inKey = false;
  for (std::size_t from = 0, to = 0; from < pot.size(); from = to + 1) {
    to = std::min(pot.find('\n', from), pot.size());
    const std::string_view line = std::string_view(pot).substr(from, to - from);
    if (line.starts_with("msgid ")) {
      current = Unquoted(line);
      inKey = true;
    } else if (inKey && line.starts_with("\"")) {
      current += Unquoted(line);
    } else if (inKey) {
      keys.insert(current);
      inKey = false;
    }
  }
  return keys;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Letters or Chinese outside the placeholders.
bool HasWords(std::string_view text) {
  bool inPlaceholder = false;
  for (char c : text) {
    inPlaceholder = c == '{' || (inPlaceholder && c != '}');
    if (!inPlaceholder &&
        (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)) {
      return true;
    }
  }
  return false;
}

std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    found.insert(std::string(text.substr(open, text.find('}', open) + 1 - open)));
  }
  return found;
}

std::set<std::string> Keys(const char* language) {
  std::vector<std::string> keys =
      CatalogueKeys(std::filesystem::path(kLocaleFolder) / language / "LC_MESSAGES" / "velbrin.mo");
  return {keys.begin(), keys.end()};
}

class MessageCataloguesTest : public ::testing::Test {
 protected:
  void TearDown() override { UseLanguage(Language::Chinese, kLocaleFolder); }
};

// Every marked text of the sources is a key of the other language's catalogue: the Chinese ones
// of the English catalogue, the English ones of the Chinese; the translation keeps the
// placeholders, and the English is ASCII, which every locale can show.
TEST_F(MessageCataloguesTest, EveryTextOfTheSourcesHasATranslationKeepingItsPlaceholders) {
  const std::set<std::string> sources = KeysInSources();
  ASSERT_GT(sources.size(), 1u) << "xgettext found no texts";
  const std::set<std::string> english = Keys("en");
  const std::set<std::string> chinese = Keys("zh_CN");
  for (const std::string& key : sources) {
    if (key.empty()) {
      continue;
    }
    // A key of placeholders and punctuation ("{0}: {1}") belongs to no language; either
    // catalogue may hold it.
    if (!HasWords(key)) {
      EXPECT_TRUE(english.contains(key) || chinese.contains(key)) << key;
      continue;
    }
    const bool written = IsAscii(key);
    const Language other = written ? Language::Chinese : Language::English;
    EXPECT_TRUE((written ? chinese : english).contains(key))
        << key << ": no translation in " << (written ? "zh_CN.po" : "en.po");
    UseLanguage(other, kLocaleFolder);
    const std::string translated = Translate(key);
    EXPECT_EQ(Placeholders(translated), Placeholders(key)) << key << " -> " << translated;
    if (other == Language::English) {
      EXPECT_TRUE(IsAscii(translated)) << translated;
    }
  }
}

// A translation nobody uses any more is a text that was changed without its catalogue.
TEST_F(MessageCataloguesTest, EveryKeyOfTheCataloguesIsInTheSources) {
  const std::set<std::string> sources = KeysInSources();
  for (const char* language : {"en", "zh_CN"}) {
    for (const std::string& key : Keys(language)) {
      EXPECT_TRUE(key.empty() || sources.contains(key)) << language << ": " << key;
    }
  }
}

struct TranslationCase {
  const char* name;
  Message message;
  std::string english;
  std::string chinese;
};

// A message is rendered by its template: the values where the translation puts them, a value
// that is a message itself translated too, text shown as it is even when it reads like a key.
TEST_F(MessageCataloguesTest, MessagesAreRenderedByTheirTranslatedTemplate) {
  const Message limit =
      Compose("上限为 {0} 个采样 ({1}/s 时 {2} s)", {65536, 8000, VerbatimText{"8.192"}});
  const std::vector<TranslationCase> cases{
      {"Fixed", MessageText("编码完成!"), "Encoding finished!", "编码完成!"},
      {"ValuesReordered", limit, "the limit is 65536 samples (8.192 s at 8000/s)",
       "上限为 65536 个采样 (8000/s 时 8.192 s)"},
      {"NestedValues",
       Compose("{0}: {1}", {MessageText("数据块过长"), Compose("{0} 字节, {1}", {70000, limit})}),
       "The data chunk is too long: 70000 bytes, the limit is 65536 samples (8.192 s at 8000/s)",
       "数据块过长: 70000 字节, 上限为 65536 个采样 (8000/s 时 8.192 s)"},
      {"RepeatedPlaceholder",
       Compose("警告: 数组 {0} 有 {1} 字节, 超过 {2} 字节: avr-gcc 拒绝编译大于 {2} 字节的对象, "
               "恰为 65536 字节时会不声不响地编译成 0 字节; 请分段存放 (velbrin-cli --bank)",
               {VerbatimText{"adpcm_x"}, 40000, 32767}),
       "Warning: the array adpcm_x has 40000 bytes, more than 32767: avr-gcc refuses objects "
       "larger than 32767 bytes and silently compiles one of exactly 65536 bytes to 0 bytes; "
       "store it in pieces (velbrin-cli --bank)",
       "警告: 数组 adpcm_x 有 40000 字节, 超过 32767 字节: avr-gcc 拒绝编译大于 32767 字节的对象, "
       "恰为 65536 字节时会不声不响地编译成 0 字节; 请分段存放 (velbrin-cli --bank)"},
      {"LinesOneByOne",
       Message::Lines({MessageText("编码完成!"), MessageText("以下文件未能写入:"),
                       Message::Verbatim(VerbatimText{"  录音.h"})}),
       "Encoding finished!\nThese files could not be written:\n  录音.h",
       "编码完成!\n以下文件未能写入:\n  录音.h"},
      {"TextThatReadsLikeAKey", Compose("无效的压缩比: {0}", {VerbatimText{"编码完成!"}}),
       "Invalid coding ratio: 编码完成!", "无效的压缩比: 编码完成!"},
      {"EnglishKey", MessageText("a recording could not be used; nothing was written"),
       "a recording could not be used; nothing was written", "有录音无法使用; 未写入任何文件"},
      {"Unknown", MessageText("不是一个消息"), "不是一个消息", "不是一个消息"},
  };
  UseLanguage(Language::English, kLocaleFolder);
  for (const TranslationCase& c : cases) {
    EXPECT_EQ(c.message.Rendered(), c.english) << c.name;
  }
  UseLanguage(Language::Chinese, kLocaleFolder);
  for (const TranslationCase& c : cases) {
    EXPECT_EQ(c.message.Rendered(), c.chinese) << c.name;
  }
}

// A failure's reason stays a value until shown: it comes out in the C library's words for the
// language of the moment, and a layout around it is never translated.
TEST_F(MessageCataloguesTest, AReasonIsPutIntoWordsWhenShown) {
  const Message line = Message::Layout(
      "  {0} ({1})",
      {VerbatimText{"录音.h"},
       MessageArgument::Reason(std::make_error_code(std::errc::no_space_on_device))});
  UseLanguage(Language::English, kLocaleFolder);
  EXPECT_EQ(line.Rendered(), "  录音.h (No space left on device)");
  UseLanguage(Language::Chinese, kLocaleFolder);
  const std::string words = std::strerror(ENOSPC);
  EXPECT_EQ(line.Rendered(), "  录音.h (" + LocaleToUtf8(words).value_or(words) + ")");
}

// The importer's module hands its messages over as bytes; they come back the same value, and
// bytes that are no message are refused rather than misread.
TEST(SerializedMessage, ComesBackTheSameAndRefusesWhatIsNotOne) {
  const Message nested = Compose(
      "{0}: {1}",
      {MessageText("数据块过长"), Compose("{0} 字节, {1}", {70000, VerbatimText{"1:2{0}\n"}})});
  for (const Message& message :
       {nested, MessageText(""), Message::Lines({nested, Message::Verbatim(VerbatimText{"wrong"})}),
        Compose("{0}{1}", {FileText::Gbk(Gbk("提示")), FileText::Utf8("提示")}),
        Compose("{0}", {MessageArgument::FileName(Gbk("提示") + ".h")}),
        Message::Layout("{0} ({1})",
                        {VerbatimText{"x.h"}, MessageArgument::Reason(std::make_error_code(
                                                  std::errc::permission_denied))})}) {
    EXPECT_EQ(Message::FromSerialized(message.Serialized()), message) << message.Rendered();
  }
  const std::string bytes = nested.Serialized();
  for (const std::string& bad : {std::string(), std::string("X"), bytes.substr(0, bytes.size() - 1),
                                 bytes + "T", std::string("T99:a0:"), std::string("T1:a9:")}) {
    EXPECT_EQ(Message::FromSerialized(bad), std::nullopt) << bad;
  }
}

// Text shown as it is holds UTF-8 whatever it is made of; a file's name keeps the system's bytes
// until it is shown, and is converted from the locale's encoding of that moment.
TEST(MessageText, VerbatimTextIsUtf8AndAFileNameIsConvertedWhenShown) {
  EXPECT_EQ(VerbatimText{"录音 \xff\xc9 x"}.utf8(), "录音 ?? x");
  EXPECT_EQ(VerbatimText{"录音 x"}.utf8(), "录音 x");
  const std::string gbk = Gbk("声音") + ".out";
  const Message message = Compose("{0}", {MessageArgument::FileName(std::string("in/") + gbk)});
  ASSERT_NE(message.arguments()[0].fileName(), nullptr);
  EXPECT_EQ(*message.arguments()[0].fileName(), gbk);

  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "zh_CN.GBK")) << "scripts/setup.sh generates zh_CN.GBK";
  EXPECT_EQ(message.Rendered(), "声音.out");
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  EXPECT_EQ(message.Rendered(), "????.out");
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
}  // namespace velbrin::platform
