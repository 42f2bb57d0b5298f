// The generator of the manual page and the completion: what it makes of a template, and the
// templates it refuses rather than install a page that lies.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CompletionScript.h"
#include "ManualPage.h"

namespace velbrin::reference {
namespace {

// --outputs and --jobs are filled in at run time: their help cannot stand for a description.
constexpr std::string_view kFilledInBodies =
    ".\\\" --outputs\n"
    "Outputs of\n"
    ".\\\" generated: outputs\n"
    ".B all ;\n"
    "the default is\n"
    ".\\\" generated: default outputs\n"
    ".\\\" --jobs\n"
    "Workers.\n";

std::string PageTemplate(std::string_view options) {
  return ".TH VELBRIN\\-CLI 1\n.SH OPTIONS\n" + std::string(options) + ".SH EXIT STATUS\n.B 0\n";
}

TEST(ReferenceGeneratorTest, MakesAnItemPerOptionFromItsRowAndItsBody) {
  const Generated page =
      ManualPage(PageTemplate(std::string(kFilledInBodies) + ".\\\" --quiet\nNothing printed.\n"));
  ASSERT_EQ(page.error, "");
  const std::string& text = page.text;
  EXPECT_NE(text.find(".TP\n.BR \\-q \", \" \\-\\-quiet\nNothing printed.\n"), std::string::npos);
  // Without a body: the help as a sentence.
  EXPECT_NE(text.find(".TP\n.B \\-\\-no\\-convert\nRefuse recordings"), std::string::npos);
  EXPECT_NE(text.find(".TP\n.BR \\-r \", \" \\-\\-ratio \" \\fB8:4\\fP|\\fB8:2\\fP\"\n"),
            std::string::npos);
  EXPECT_NE(text.find(".TP\n.BR \\-\\-bank \" \\fINAME\\fP\"\n"), std::string::npos);
  EXPECT_NE(text.find(".BR wav.h \", \" adpcm.h \", \" pcm.h \", \" adpcm4.h\n"
                      "(the headers of the input samples, the packed codes, the decoded samples "
                      "and the codes one per byte),\n"),
            std::string::npos);
  EXPECT_NE(text.find("(the listening copy) and\n.B all ;\nthe default is\n.BR adpcm.h,out ,\n"),
            std::string::npos);
  EXPECT_EQ(text.find("generated:"), std::string::npos);
  EXPECT_TRUE(text.ends_with(".SH EXIT STATUS\n.B 0\n"));
}

TEST(ReferenceGeneratorTest, RefusesATemplateThatWouldGiveAWrongPage) {
  struct Case {
    const char* reason;
    std::string pageTemplate;
    std::string_view error;
  };
  const Case cases[] = {
      {"no options section", ".TH X 1\n.SH NAME\nx\n", "no .SH OPTIONS section"},
      {"a body of no option", PageTemplate(".\\\" --no-such\nGone.\n"),
       "--no-such is of no option"},
      {"a body of the page's alone",
       PageTemplate(std::string(kFilledInBodies) + ".\\\" --debug\nx\n"), "--debug"},
      {"two bodies", PageTemplate(std::string(kFilledInBodies) + ".\\\" --jobs\nAgain.\n"),
       "--jobs is of no option, or a second one"},
      {"text outside a body", PageTemplate("Stray words.\n"), "before the first option's"},
      {"a help filled in at run time", PageTemplate(""), "--outputs needs a description"},
  };
  for (const Case& c : cases) {
    const Generated page = ManualPage(c.pageTemplate);
    EXPECT_EQ(page.text, "") << c.reason;
    EXPECT_NE(page.error.find(c.error), std::string::npos) << c.reason << ": " << page.error;
  }
}

TEST(ReferenceGeneratorTest, FillsEveryPlaceholderOfTheCompletionOrNone) {
  const std::string full =
      "case $prev in\n@NO_COMPLETION@)\n@CHOICE_CASES@\nesac\n"
      "compgen -W '@OPTION_WORDS@'\nfor item in @OUTPUT_NAMES@ all; do '${items[@]}'\n";
  const Generated script = CompletionScript(full);
  ASSERT_EQ(script.error, "");
  EXPECT_NE(script.text.find("-h | --help | -n | --name | -j | --jobs | -V | --version"),
            std::string::npos);
  EXPECT_NE(
      script.text.find("        --filter)\n            COMPREPLY=($(compgen -W 'off auto on' -- "
                       "\"$cur\"))\n            return\n"),
      std::string::npos);
  EXPECT_NE(script.text.find("'8:4 8:2' -- \"$cur\"))\n            __ltrim_colon_completions"),
            std::string::npos);
  EXPECT_NE(script.text.find("for item in wav.h wav.m adpcm.h"), std::string::npos);
  EXPECT_NE(script.text.find("'${items[@]}'"), std::string::npos);

  std::string lacking = full;
  lacking.erase(lacking.find("@CHOICE_CASES@"), 14);
  EXPECT_NE(CompletionScript(lacking).error, "");
}

}  // namespace
}  // namespace velbrin::reference
