#include "export/CIdentifier.h"

#include <gtest/gtest.h>

namespace velbrin {
namespace {

TEST(IsCIdentifier, AcceptsNamesACompilerTakes) {
  for (const char* name : {"adpcm_tone", "wav_", "_x", "X9", "pcm_Tone_2", "whiles", "flash_x"}) {
    EXPECT_TRUE(IsCIdentifier(name)) << name;
  }
}

TEST(IsCIdentifier, RefusesEverythingElse) {
  struct Case {
    std::string_view name;
    const char* reason;
  };
  const Case cases[] = {
      {"", "empty"},
      {"9tone", "leading digit"},
      {"wav_my tone", "space"},
      {"wav_my-tone", "dash"},
      {"wav_a.b", "dot"},
      {"wav_\xc9\xf9\xd2\xf4", "GBK characters"},
      {"wav_\xc3\xa9", "UTF-8 characters"},
      {std::string_view("wav\0x", 5), "zero byte"},
      {"int", "a keyword"},
      {"while", "the last of the original keywords"},
      {"typeof_unqual", "the last of the later keywords"},
      {"_Bool", "an underscore keyword"},
      {"flash", "the AVR compiler's memory qualifier"},
      {"eeprom", "the AVR compiler's memory qualifier"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(IsCIdentifier(c.name)) << c.reason;
  }
}

}  // namespace
}  // namespace velbrin
