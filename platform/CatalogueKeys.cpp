#include "platform/CatalogueKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "platform/ReadFileBytes.h"

namespace velbrin::platform {
namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kKeyTableOffset = 12;
constexpr std::size_t kTranslationTableOffset = 16;
constexpr std::size_t kEntrySize = 8;  // length, offset
constexpr std::size_t kLargestCatalogue = 16 << 20;

class MoReader {
 public:
  explicit MoReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Word(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) {
      return std::nullopt;
    }
    std::array<std::uint32_t, 4> b{bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
    return bigEndian_ ? b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]
                      : b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0];
  }

  bool ReadMagic() {
    if (Word(0) == kMagic) {
      return true;
    }
    bigEndian_ = true;
    return Word(0) == kMagic;
  }

  std::optional<std::string> Text(std::uint32_t length, std::uint32_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < length) {
      return std::nullopt;
    }
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + offset);
    return std::string(start, length);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool bigEndian_ = false;
};

// The texts of one of the two tables (keys or translations), in the catalogue's order; empty when
// the file is missing or not a catalogue.
std::vector<std::string> CatalogueTable(const std::filesystem::path& moFile,
                                        std::size_t tableOffset) {
  FileRead read = ReadFileBytes(moFile, kLargestCatalogue);
  std::vector<std::string> texts;
  if (!read.bytes) {
    return texts;
  }
  MoReader reader(*read.bytes);
  const auto count = reader.ReadMagic() ? reader.Word(kCountOffset) : std::nullopt;
  const auto table = reader.Word(tableOffset);
  if (!count || !table) {
    return texts;
  }
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::size_t entry = *table + std::size_t{i} * kEntrySize;
    const auto length = reader.Word(entry);
    const auto offset = reader.Word(entry + 4);
    std::optional<std::string> text =
        length && offset ? reader.Text(*length, *offset) : std::nullopt;
    if (!text) {
      return {};
    }
    texts.push_back(*std::move(text));
  }
  return texts;
}

}  // namespace

std::vector<std::string> CatalogueKeys(const std::filesystem::path& moFile) {
  return CatalogueTable(moFile, kKeyTableOffset);
}

std::vector<std::pair<std::string, std::string>> CatalogueEntries(
    const std::filesystem::path& moFile) {
  std::vector<std::string> keys = CatalogueTable(moFile, kKeyTableOffset);
  std::vector<std::string> translations = CatalogueTable(moFile, kTranslationTableOffset);
  std::vector<std::pair<std::string, std::string>> entries;
  if (keys.size() != translations.size()) {
    return entries;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    entries.emplace_back(std::move(keys[i]), std::move(translations[i]));
  }
  return entries;
}

}  // namespace velbrin::platform
