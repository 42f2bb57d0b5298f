#include "export/FormatSoundBank.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "export/AppendDecimal.h"
#include "export/LargestAvrObject.h"

namespace velbrin {
namespace {

constexpr std::size_t kValuesPerLine = 12;

std::string_view RatioEnumerator(RatioMode ratio) {
  return ratio == RatioMode::TwoBit ? "VELBRIN_RATIO_8_2" : "VELBRIN_RATIO_8_4";
}

std::string_view RatioText(RatioMode ratio) {
  return ratio == RatioMode::TwoBit ? "8:2" : "8:4";
}

std::string Hex(std::uint8_t value) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'0', 'x', kDigits[value >> 4], kDigits[value & 0x0f]};
}

std::string Decimal(std::size_t value) {
  std::string out;
  AppendDecimal(out, value);
  return out;
}

std::size_t TotalBytes(std::span<const BankClip> clips) {
  return std::accumulate(
      clips.begin(), clips.end(), std::size_t{0},
      [](std::size_t sum, const BankClip& clip) { return sum + clip.packed.size(); });
}

void AppendClipEnum(std::string& out, const BankNames& names, std::span<const BankClip> clips) {
  out += "/* The clips, in the order they were given. */\nenum " + names.ClipEnum() + " {\n";
  for (const BankClip& clip : clips) {
    out += "  " + names.Enumerator(clip.tag) + ",\n";
  }
  out += "  " + names.CountEnumerator() + "\n};\n\n";
}

void AppendCounts(std::string& out, const BankNames& names, std::span<const BankClip> clips) {
  const bool loops = std::any_of(clips.begin(), clips.end(),
                                 [](const BankClip& clip) { return clip.loop.has_value(); });
  out += loops ? "/* The samples each clip plays, the bytes its codes take and its loop: the "
                 "loop's first\n"
                 " * sample and the one after its last, for velbrin_player_set_loop. */\n"
               : "/* The samples each clip plays and the bytes its codes take. */\n";
  for (const BankClip& clip : clips) {
    out += "#define " + names.SamplesConstant(clip.tag) + " " + Decimal(clip.SamplesPlayed()) +
           "UL\n#define " + names.BytesConstant(clip.tag) + " " + Decimal(clip.packed.size()) +
           "UL\n";
    if (clip.loop) {
      out += "#define " + names.LoopStartConstant(clip.tag) + " " + Decimal(clip.loop->start) +
             "UL\n#define " + names.LoopEndConstant(clip.tag) + " " + Decimal(clip.loop->end) +
             "UL\n";
    }
  }
  out += "#define " + names.TotalBytesConstant() + " " + Decimal(TotalBytes(clips)) + "UL\n\n";
}

std::string FormatHeader(const BankNames& names, std::span<const BankClip> clips,
                         BankPlacement placement) {
  const std::string guard = names.IncludeGuard();
  std::string out = "/* Sound bank \"" + names.Name() + "\", made by velbrin-cli --bank" +
                    (placement == BankPlacement::Far ? " --far" : "") +
                    ". Regenerate it instead of editing it. */\n#ifndef " + guard + "\n#define " +
                    guard + "\n\n#include \"velbrin_decoder.h\"\n\n";
  // After the decoder's header, which implies VELBRIN_FAR where a build cannot pass it.
  if (placement == BankPlacement::Far) {
    out += "#ifndef VELBRIN_FAR\n#error \"" + names.Name() +
           " was made with --far: build every file, velbrin_decoder.c included, with "
           "-DVELBRIN_FAR\"\n#endif\n\n";
  }
  out += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
  AppendClipEnum(out, names, clips);
  AppendCounts(out, names, clips);
  out +=
      "/* Makes `decoder` play `clip` from its start: velbrin_decoder_next then gives its samples\n"
      " * and velbrin_decoder_done says when they are played. A value that is no clip plays\n"
      " * nothing. */\nvoid " +
      names.StartFunction() + "(struct velbrin_decoder VELBRIN_RAM* decoder, enum " +
      names.ClipEnum() + " clip);\n\n#ifdef __cplusplus\n}\n#endif\n\n#endif /* " + guard + " */\n";
  return out;
}

void AppendValues(std::string& out, std::span<const std::uint8_t> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += i % kValuesPerLine == 0 ? "    " : " ";
    out += Hex(values[i]);
    out += i + 1 == values.size() ? "\n" : (i + 1) % kValuesPerLine == 0 ? ",\n" : ",";
  }
}

// `type` and `array` (its name and size) declared as near program memory: through the
// decoder's macros, or with the keyword of `storage`.
std::string NearDeclaration(std::string_view type, const std::string& array,
                            std::optional<ArrayStorage> storage) {
  if (!storage) {
    return "static const VELBRIN_FLASH " + std::string(type) + " " + array +
           " VELBRIN_FLASH_STORAGE";
  }
  const StorageDeclaration declaration = DeclarationOf(*storage);
  return "static " + std::string(declaration.before) + std::string(type) + " " + array +
         std::string(declaration.after);
}

// A clip's codes as one array per piece.
void AppendPieces(std::string& out, const BankNames& names, const BankClip& clip,
                  BankPlacement placement, std::optional<ArrayStorage> storage) {
  const std::vector<std::size_t> lengths = PieceLengths(clip.packed.size());
  out += "/* " + names.Enumerator(clip.tag) + ": " + std::string(RatioText(clip.ratio)) + ", " +
         Decimal(clip.packed.size()) + (clip.packed.size() == 1 ? " byte in " : " bytes in ") +
         Decimal(lengths.size()) + (lengths.size() == 1 ? " piece" : " pieces") + " */\n";
  std::size_t begin = 0;
  for (std::size_t piece = 0; piece < lengths.size(); ++piece) {
    const std::string array =
        names.PieceArray(clip.tag, piece) + "[" + Decimal(lengths[piece]) + "]";
    out += placement == BankPlacement::Far
               ? "static const uint8_t " + array + " VELBRIN_FAR_STORAGE = {\n"
               : NearDeclaration("uint8_t", array, storage) + " = {\n";
    AppendValues(out, std::span(clip.packed).subspan(begin, lengths[piece]));
    out += "};\n";
    begin += lengths[piece];
  }
  out += "\n";
}

void AppendLookup(std::string& out, const BankNames& names, std::span<const BankClip> clips,
                  BankPlacement placement) {
  out += "/* Where each piece lies, numbered through the bank. */\nstatic void " +
         names.LookupFunction() +
         "(uint16_t index, struct velbrin_piece VELBRIN_RAM* piece) VELBRIN_REENTRANT {\n"
         "  switch (index) {\n";
  std::size_t index = 0;
  for (const BankClip& clip : clips) {
    const std::vector<std::size_t> lengths = PieceLengths(clip.packed.size());
    for (std::size_t piece = 0; piece < lengths.size(); ++piece, ++index) {
      const std::string array = names.PieceArray(clip.tag, piece);
      out += "    case " + Decimal(index) + ":\n      piece->bytes = " +
             (placement == BankPlacement::Far ? "VELBRIN_FAR_ADDRESS(" + array + ")" : array) +
             ";\n      piece->byte_count = " + Decimal(lengths[piece]) + "u;\n      break;\n";
    }
  }
  out +=
      "    default: /* asked for by no clip */\n      piece->bytes = 0;\n"
      "      piece->byte_count = 0;\n      break;\n  }\n}\n\n";
}

// Whether the bank was asked to choose its clips' post filter: only then has its table the column.
bool HasPostFilters(std::span<const BankClip> clips) {
  return std::any_of(clips.begin(), clips.end(),
                     [](const BankClip& clip) { return clip.filter.has_value(); });
}

// Whether the bank was asked for its clips' rate: only then has its table the column.
bool HasRates(std::span<const BankClip> clips) {
  return std::any_of(clips.begin(), clips.end(),
                     [](const BankClip& clip) { return clip.rate.has_value(); });
}

std::string RateEnumerator(std::optional<CodingRate> rate) {
  return "VELBRIN_RATE_" + std::to_string(SamplesPerSecond(rate.value_or(CodingRate::Full)));
}

std::string_view PostFilterEnumerator(std::optional<PostFilter> filter) {
  return filter == PostFilter::TwoTap ? "VELBRIN_POST_FILTER_TWO_TAP" : "VELBRIN_POST_FILTER_OFF";
}

// One row per clip: its ratio, its start predictor, its first piece and its number of pieces,
// and its post filter and its rate when the bank has them, bytes all, read with VELBRIN_READ_BYTE
// in every dialect.
void AppendClipTable(std::string& out, const BankNames& names, std::span<const BankClip> clips,
                     std::optional<ArrayStorage> storage) {
  const std::string table = names.ClipTable() + "[" + names.CountEnumerator() + "]";
  const bool postFilters = HasPostFilters(clips);
  const bool rates = HasRates(clips);
  out += "struct " + names.ClipFacts() +
         " {\n  uint8_t ratio;\n  uint8_t valpred;\n  uint8_t first_low;\n  uint8_t first_high;\n"
         "  uint8_t pieces;\n" +
         (postFilters ? "  uint8_t post_filter;\n" : "") + (rates ? "  uint8_t rate;\n" : "") +
         "};\n\n";
  out += storage ? NearDeclaration("struct " + names.ClipFacts(), table, storage) + " = {\n"
                 : "static const VELBRIN_FLASH struct " + names.ClipFacts() + " " + table +
                       "\n    VELBRIN_FLASH_STORAGE = {\n";
  std::size_t first = 0;
  for (const BankClip& clip : clips) {
    const std::size_t pieces = PieceLengths(clip.packed.size()).size();
    out += "    {" + std::string(RatioEnumerator(clip.ratio)) + ", " + Hex(clip.valpredInitial) +
           ", " + Decimal(first & 0xff) + ", " + Decimal(first >> 8) + ", " + Decimal(pieces) +
           (postFilters ? ", " + std::string(PostFilterEnumerator(clip.filter)) : "") +
           (rates ? ", " + RateEnumerator(clip.rate) : "") + "}, /* " + names.Enumerator(clip.tag) +
           " */\n";
    first += pieces;
  }
  out += "};\n\n";
}

void AppendStart(std::string& out, const BankNames& names, bool postFilters, bool rates) {
  const std::string lookup = names.LookupFunction();
  out += "void " + names.StartFunction() + "(struct velbrin_decoder VELBRIN_RAM* decoder, enum " +
         names.ClipEnum() + " clip) {\n  const VELBRIN_FLASH struct " + names.ClipFacts() +
         "* facts;\n  uint16_t first;\n  if ((unsigned int)clip >= (unsigned int)" +
         names.CountEnumerator() +
         ") {\n    /* nothing to play: held at mid-scale, where a stopped voice rests */\n"
         "    velbrin_decoder_init_pieces(decoder, VELBRIN_RATIO_8_4, " +
         lookup + ", 0, 0, 0x80);\n    return;\n  }\n  facts = &" + names.ClipTable() +
         "[clip];\n  first = (uint16_t)(VELBRIN_READ_BYTE(&facts->first_low) |\n"
         "                    VELBRIN_READ_BYTE(&facts->first_high) << 8);\n"
         "  velbrin_decoder_init_pieces(decoder, (enum "
         "velbrin_ratio)VELBRIN_READ_BYTE(&facts->ratio),\n"
         "                              " +
         lookup +
         ", first, VELBRIN_READ_BYTE(&facts->pieces),\n"
         "                              VELBRIN_READ_BYTE(&facts->valpred));\n" +
         (postFilters ? "  velbrin_decoder_set_post_filter(decoder, "
                        "VELBRIN_READ_BYTE(&facts->post_filter));\n"
                      : "") +
         (rates ? "  velbrin_decoder_set_rate(decoder, VELBRIN_READ_BYTE(&facts->rate));\n" : "") +
         "}\n";
}

// A near bank must lie where the target's 16-bit data pointers reach (velbrin_decoder.h knows how
// far that is); past it the reads would wrap round into other data.
void AppendReachCheck(std::string& out, const BankNames& names, std::span<const BankClip> clips) {
  out += "#if defined(VELBRIN_NEAR_BYTES) && " + names.TotalBytesConstant() +
         " > VELBRIN_NEAR_BYTES\n#error \"" + names.Name() + " takes " +
         Decimal(TotalBytes(clips)) +
         " bytes, more than this target's 16-bit data pointers reach (VELBRIN_NEAR_BYTES): make "
         "smaller banks\"\n#endif\n\n";
}

std::string FormatSource(const BankNames& names, std::span<const BankClip> clips,
                         BankPlacement placement, std::optional<ArrayStorage> storage) {
  std::string out = "/* Sound bank \"" + names.Name() +
                    "\", made by velbrin-cli --bank: the clips' codes and how to find them. */\n"
                    "#include \"" +
                    names.Name() + ".h\"\n\n";
  if (storage && !DeclarationOf(*storage).include.empty()) {
    out += std::string(DeclarationOf(*storage).include) + "\n\n";
  }
  if (placement == BankPlacement::Near) {
    AppendReachCheck(out, names, clips);
  }
  for (const BankClip& clip : clips) {
    AppendPieces(out, names, clip, placement, storage);
  }
  AppendLookup(out, names, clips, placement);
  AppendClipTable(out, names, clips, storage);
  AppendStart(out, names, HasPostFilters(clips), HasRates(clips));
  return out;
}

}  // namespace

std::vector<std::size_t> PieceLengths(std::size_t bytes) {
  std::vector<std::size_t> lengths(bytes / kLargestAvrObject, kLargestAvrObject);
  if (bytes % kLargestAvrObject != 0) {
    lengths.push_back(bytes % kLargestAvrObject);
  }
  return lengths;
}

SoundBankFiles FormatSoundBank(const BankNames& names, std::span<const BankClip> clips,
                               BankPlacement placement, std::optional<ArrayStorage> storage) {
  return {FormatHeader(names, clips, placement), FormatSource(names, clips, placement, storage)};
}

}  // namespace velbrin
