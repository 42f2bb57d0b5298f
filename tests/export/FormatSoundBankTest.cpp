#include "export/FormatSoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace velbrin {
namespace {

TEST(PieceLengths, NoPieceIsLargerThanAvrGccTakes) {
  struct Case {
    std::size_t bytes;
    std::vector<std::size_t> lengths;
  };
  const Case cases[] = {
      {0, {}},
      {1, {1}},
      {32767, {32767}},
      {32768, {32767, 1}},  // a 65536-sample "8:4" clip
      {70000, {32767, 32767, 4466}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PieceLengths(c.bytes), c.lengths) << c.bytes;
  }
}

std::vector<BankClip> Clips() {
  std::vector<BankClip> clips{{"DOOR_BELL", RatioMode::FourBit, 0x80, {}, {}, {}, {}},
                              {"ONE", RatioMode::TwoBit, 0x9a, {}, {}, {}, {}},
                              {"TICK", RatioMode::FourBit, 0x80, {}, {}, {}, {}}};
  clips[0].packed.resize(32768);
  std::iota(clips[0].packed.begin(), clips[0].packed.end(), std::uint8_t{0});
  clips[1].packed.assign(100, 0xa5);
  return clips;  // the tick has no whole byte
}

TEST(FormatSoundBank, WritesPlainAsciiWithLineFeeds) {
  for (BankPlacement placement : {BankPlacement::Near, BankPlacement::Far}) {
    const SoundBankFiles files = FormatSoundBank(BankNames("sounds"), Clips(), placement);
    for (const std::string& text : {files.header, files.source}) {
      EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                              [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
      EXPECT_EQ(text.back(), '\n');
    }
  }
}

TEST(FormatSoundBank, DeclaresTheClipsTheirCountsAndTheStartFunction) {
  const SoundBankFiles files = FormatSoundBank(BankNames("sounds"), Clips(), BankPlacement::Near);
  for (std::string_view line :
       {"enum sounds_clip {\n  SOUNDS_DOOR_BELL,\n  SOUNDS_ONE,\n  SOUNDS_TICK,\n  "
        "SOUNDS_COUNT\n};",
        "#define SOUNDS_DOOR_BELL_SAMPLES 65536UL\n#define SOUNDS_DOOR_BELL_BYTES 32768UL\n",
        "#define SOUNDS_ONE_SAMPLES 400UL\n#define SOUNDS_ONE_BYTES 100UL\n",
        "#define SOUNDS_TICK_SAMPLES 0UL\n#define SOUNDS_TICK_BYTES 0UL\n",
        "#define SOUNDS_TOTAL_BYTES 32868UL\n",
        "void sounds_start(struct velbrin_decoder VELBRIN_RAM* decoder, enum sounds_clip clip);",
        "#include \"velbrin_decoder.h\"", "extern \"C\" {"}) {
    EXPECT_NE(files.header.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(files.header.find("VELBRIN_FAR"), std::string::npos);
}

TEST(FormatSoundBank, NamesALoopOnlyForTheClipThatHasOne) {
  std::vector<BankClip> clips = Clips();
  const std::string without =
      FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near).header;
  EXPECT_EQ(without.find("LOOP"), std::string::npos);
  clips[1].loop = SampleLoop{7, 399};
  const std::string with = FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near).header;
  EXPECT_NE(with.find("#define SOUNDS_ONE_BYTES 100UL\n#define SOUNDS_ONE_LOOP_START 7UL\n"
                      "#define SOUNDS_ONE_LOOP_END 399UL\n#define SOUNDS_TICK_SAMPLES"),
            std::string::npos)
      << with;
  EXPECT_NE(with.find("velbrin_player_set_loop"), std::string::npos);
  EXPECT_EQ(with.find("SOUNDS_DOOR_BELL_LOOP"), std::string::npos);
}

// A bank asked to choose its post filters carries a column of them, each clip's own, and its start
// function sets the decoder's; one that was not is written as before.
TEST(FormatSoundBank, APostFilterColumnOnlyForABankThatChoseThem) {
  std::vector<BankClip> clips = Clips();
  const std::string without =
      FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near).source;
  EXPECT_EQ(without.find("post_filter"), std::string::npos);
  clips[0].filter = PostFilter::TwoTap;
  clips[1].filter = PostFilter::Off;
  clips[2].filter = PostFilter::Off;
  const std::string with = FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near).source;
  for (std::string_view line :
       {"  uint8_t pieces;\n  uint8_t post_filter;\n};",
        ", 0, 0, 2, VELBRIN_POST_FILTER_TWO_TAP}, /* SOUNDS_DOOR_BELL */",
        ", 2, 0, 1, VELBRIN_POST_FILTER_OFF}, /* SOUNDS_ONE */",
        "  velbrin_decoder_set_post_filter(decoder, VELBRIN_READ_BYTE(&facts->post_filter));\n}"}) {
    EXPECT_NE(with.find(line), std::string::npos) << line << "\n" << with;
  }
}

// A bank asked for a rate sets every clip's, and counts the samples its ticks play.
TEST(FormatSoundBank, ARateColumnOnlyForABankThatAskedForOne) {
  std::vector<BankClip> clips = Clips();
  const SoundBankFiles without = FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near);
  EXPECT_EQ(without.source.find("rate"), std::string::npos);
  for (BankClip& clip : clips) {
    clip.rate = CodingRate::ThreeQuarters;
  }
  const SoundBankFiles with = FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near);
  for (std::string_view line :
       {"  uint8_t pieces;\n  uint8_t rate;\n};",
        ", 0, 0, 2, VELBRIN_RATE_6000}, /* SOUNDS_DOOR_BELL */",
        "  velbrin_decoder_set_rate(decoder, VELBRIN_READ_BYTE(&facts->rate));\n}"}) {
    EXPECT_NE(with.source.find(line), std::string::npos) << line << "\n" << with.source;
  }
  // 65536 codes at 6000/s play for ceil(65536 * 4 / 3) ticks.
  EXPECT_NE(with.header.find("#define SOUNDS_DOOR_BELL_SAMPLES 87382UL"), std::string::npos)
      << with.header;
}

TEST(FormatSoundBank, StoresALongClipInPiecesNearOrFar) {
  struct Case {
    BankPlacement placement;
    std::string_view storage;
    std::string_view address;
  };
  for (const Case& c : {Case{BankPlacement::Near, "static const VELBRIN_FLASH uint8_t ",
                             "piece->bytes = sounds_piece_door_bell_1;"},
                        Case{BankPlacement::Far, "static const uint8_t ",
                             "piece->bytes = VELBRIN_FAR_ADDRESS(sounds_piece_door_bell_1);"}}) {
    const SoundBankFiles files = FormatSoundBank(BankNames("sounds"), Clips(), c.placement);
    const std::string suffix = c.placement == BankPlacement::Far ? " VELBRIN_FAR_STORAGE = {"
                                                                 : " VELBRIN_FLASH_STORAGE = {";
    for (const std::string& array :
         {std::string("sounds_piece_door_bell_0[32767]"),
          std::string("sounds_piece_door_bell_1[1]"), std::string("sounds_piece_one_0[100]")}) {
      EXPECT_NE(files.source.find(std::string(c.storage) + array + suffix), std::string::npos)
          << array;
    }
    EXPECT_EQ(files.source.find("sounds_piece_tick_0"), std::string::npos) << "no bytes, no array";
    EXPECT_NE(files.source.find(c.address), std::string::npos);
    // The tick's row starts after the three pieces of the clips before it, with none of its own.
    EXPECT_NE(files.source.find("{VELBRIN_RATIO_8_4, 0x80, 3, 0, 0}, /* SOUNDS_TICK */"),
              std::string::npos);
    EXPECT_EQ(files.header.find("#error") != std::string::npos, c.placement == BankPlacement::Far);
    // The far check must see the define velbrin_decoder.h implies for an Arduino Mega.
    EXPECT_LT(files.header.find("#include \"velbrin_decoder.h\""),
              files.header.find("#ifndef VELBRIN_FAR"));
  }
}

TEST(FormatSoundBank, CountsEachClipsBytesAndPiecesInItsComment) {
  std::vector<BankClip> clips = Clips();
  clips[2].packed.assign(1, 0x11);
  const std::string source =
      FormatSoundBank(BankNames("sounds"), clips, BankPlacement::Near).source;
  for (std::string_view comment : {"/* SOUNDS_DOOR_BELL: 8:4, 32768 bytes in 2 pieces */",
                                   "/* SOUNDS_ONE: 8:2, 100 bytes in 1 piece */",
                                   "/* SOUNDS_TICK: 8:4, 1 byte in 1 piece */"}) {
    EXPECT_NE(source.find(comment), std::string::npos) << comment;
  }
}

// With a storage, the near pieces and the clip table carry its keyword instead of the
// decoder's macros, which still read them.
TEST(FormatSoundBank, AStorageDeclaresTheNearArraysWithItsKeyword) {
  struct Case {
    ArrayStorage storage;
    std::string_view piece;
    std::string_view table;
    bool includesPgmspace;
  };
  const Case cases[] = {
      {ArrayStorage::Flash, "static flash uint8_t sounds_piece_one_0[100] = {",
       "static flash struct sounds_clip_facts sounds_clips[SOUNDS_COUNT] = {", false},
      {ArrayStorage::AvrGcc, "static const __flash uint8_t sounds_piece_one_0[100] = {",
       "static const __flash struct sounds_clip_facts sounds_clips[SOUNDS_COUNT] = {", false},
      {ArrayStorage::Progmem, "static const uint8_t sounds_piece_one_0[100] PROGMEM = {",
       "static const struct sounds_clip_facts sounds_clips[SOUNDS_COUNT] PROGMEM = {", true},
      {ArrayStorage::Sdcc, "static const __code uint8_t sounds_piece_one_0[100] = {",
       "static const __code struct sounds_clip_facts sounds_clips[SOUNDS_COUNT] = {", false},
      {ArrayStorage::Const, "static const uint8_t sounds_piece_one_0[100] = {",
       "static const struct sounds_clip_facts sounds_clips[SOUNDS_COUNT] = {", false},
  };
  for (const Case& c : cases) {
    const SoundBankFiles files =
        FormatSoundBank(BankNames("sounds"), Clips(), BankPlacement::Near, c.storage);
    EXPECT_NE(files.source.find(c.piece), std::string::npos) << c.piece;
    EXPECT_NE(files.source.find(c.table), std::string::npos) << c.table;
    EXPECT_EQ(files.source.find("VELBRIN_FLASH_STORAGE"), std::string::npos) << c.piece;
    EXPECT_NE(files.source.find("const VELBRIN_FLASH struct sounds_clip_facts* facts;"),
              std::string::npos);
    EXPECT_EQ(files.source.find("#include <avr/pgmspace.h>") != std::string::npos,
              c.includesPgmspace);
    EXPECT_EQ(files.header,
              FormatSoundBank(BankNames("sounds"), Clips(), BankPlacement::Near).header);
  }
}

// A near bank checks at compile time that the target's 16-bit pointers reach all of it; a far
// bank is read through 24-bit addresses and needs no such check.
TEST(FormatSoundBank, ANearBankStopsTheBuildWhereThePointersDoNotReachIt) {
  const std::string check =
      "#if defined(VELBRIN_NEAR_BYTES) && SOUNDS_TOTAL_BYTES > VELBRIN_NEAR_BYTES\n#error "
      "\"sounds takes 32868 bytes, more than this target's 16-bit data pointers reach";
  EXPECT_NE(FormatSoundBank(BankNames("sounds"), Clips(), BankPlacement::Near).source.find(check),
            std::string::npos);
  EXPECT_EQ(FormatSoundBank(BankNames("sounds"), Clips(), BankPlacement::Far)
                .source.find("VELBRIN_NEAR_BYTES"),
            std::string::npos);
}

}  // namespace
}  // namespace velbrin
