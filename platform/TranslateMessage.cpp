#include "platform/TranslateMessage.h"

#include <libintl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

#include "platform/BuiltInEnglish.h"
#include "platform/CatalogueKeys.h"
#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"
#include "platform/TextEncoding.h"

namespace velbrin::platform {
namespace {

// A composed message's value may itself be composed (a reader's detail holds the sample limit).
constexpr int kDeepestValue = 3;

// A template as a pattern: each placeholder a group, or a back-reference when it comes again.
struct Template {
  std::string key;
  std::regex pattern;
  std::vector<std::size_t> placeholderOfGroup;
  std::size_t fixedLength = 0;  // the longer the fixed text, the more particular the template
};

std::string Escaped(std::string_view text) {
  static constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{}/)";
  std::string escaped;
  for (char c : text) {
    if (kSpecial.find(c) != std::string_view::npos) {
      escaped.push_back('\\');
    }
    escaped.push_back(c);
  }
  return escaped;
}

std::optional<Template> TemplateOf(const std::string& key) {
  static const std::regex kPlaceholder(R"(\{([0-9]+)\})");
  Template made{key, {}, {}, 0};
  std::string pattern;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(key.begin(), key.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it) {
    const std::size_t number = std::stoul((*it)[1].str());
    pattern += Escaped(std::string_view(key).substr(last, it->position() - last));
    made.fixedLength += it->position() - last;
    auto seen = std::find(made.placeholderOfGroup.begin(), made.placeholderOfGroup.end(), number);
    if (seen == made.placeholderOfGroup.end()) {
      made.placeholderOfGroup.push_back(number);
      pattern += "(.*?)";
    } else {
      pattern += "\\" + std::to_string(seen - made.placeholderOfGroup.begin() + 1);
    }
    last = it->position() + it->length();
  }
  if (made.placeholderOfGroup.empty()) {
    return std::nullopt;
  }
  pattern += Escaped(std::string_view(key).substr(last));
  made.fixedLength += key.size() - last;
  made.pattern = std::regex(pattern);
  return made;
}

std::vector<Template> TemplatesOf(const std::vector<std::string>& keys) {
  std::vector<Template> templates;
  for (const std::string& key : keys) {
    if (auto made = TemplateOf(key)) {
      templates.push_back(*std::move(made));
    }
  }
  std::stable_sort(templates.begin(), templates.end(), [](const Template& a, const Template& b) {
    return a.fixedLength > b.fixedLength;
  });
  return templates;
}

// The templates of the chosen language's catalogue, read once per language: a catalogue does not
// change while the program runs.
std::vector<Template> TemplatesOfCatalogue(const char* language) {
  const char* folder = ::bindtextdomain("velbrin", nullptr);
  return TemplatesOf(CatalogueKeys(std::filesystem::path(folder ? folder : "") / language /
                                   "LC_MESSAGES" / "velbrin.mo"));
}

const std::vector<Template>& Templates() {
  if (CurrentLanguage() == Language::English) {
    static const std::vector<Template> english = [] {
      std::vector<Template> templates = TemplatesOfCatalogue("en");
      return templates.empty() ? TemplatesOf(BuiltInEnglishKeys()) : templates;
    }();
    return english;
  }
  static const std::vector<Template> chinese = TemplatesOfCatalogue("zh_CN");
  return chinese;
}

std::string TranslateLine(const std::string& line, int depth) {
  if (std::string exact = Translate(line); exact != line) {
    return exact;
  }
  if (depth >= kDeepestValue) {
    return line;
  }
  for (const Template& known : Templates()) {
    std::smatch match;
    if (!std::regex_match(line, match, known.pattern)) {
      continue;
    }
    std::vector<std::string> values;
    for (std::size_t group = 0; group < known.placeholderOfGroup.size(); ++group) {
      const std::size_t number = known.placeholderOfGroup[group];
      values.resize(std::max(values.size(), number + 1));
      values[number] = TranslateLine(match[group + 1].str(), depth + 1);
    }
    return FillPlaceholders(Translate(known.key), values);
  }
  return line;
}

}  // namespace

std::string TranslateMessage(std::string_view gbkText) {
  std::string utf8 = MessageToUtf8(gbkText);
  // A writer's line keeps its line break in its key ("创建文件失败!\n").
  if (std::string whole = Translate(utf8); whole != utf8) {
    return whole;
  }
  std::string translated;
  std::string_view rest = utf8;
  while (true) {
    const std::size_t end = rest.find('\n');
    translated += TranslateLine(std::string(rest.substr(0, end)), 0);
    if (end == std::string_view::npos) {
      return translated;
    }
    translated.push_back('\n');
    rest.remove_prefix(end + 1);
  }
}

std::string TranslateMessageToLocale(std::string_view gbkText) {
  return Utf8ToLocaleShown(TranslateMessage(gbkText));
}

}  // namespace velbrin::platform
