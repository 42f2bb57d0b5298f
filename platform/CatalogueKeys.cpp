#include "platform/CatalogueKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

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

// The strings of one of the two tables (keys or translations), or nothing when one lies outside
// the bytes.
std::optional<std::vector<std::string>> TableTexts(const MoReader& reader, std::uint32_t count,
                                                   std::uint32_t table) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = table + std::size_t{i} * kEntrySize;
    const auto length = reader.Word(entry);
    const auto offset = reader.Word(entry + 4);
    std::optional<std::string> text =
        length && offset ? reader.Text(*length, *offset) : std::nullopt;
    if (!text) {
      return std::nullopt;
    }
    texts.push_back(*std::move(text));
  }
  return texts;
}

std::optional<std::vector<std::string>> Table(std::span<const std::uint8_t> bytes,
                                              std::size_t tableOffset) {
  MoReader reader(bytes);
  const auto count = reader.ReadMagic() ? reader.Word(kCountOffset) : std::nullopt;
  const auto table = reader.Word(tableOffset);
  if (!count || !table) {
    return std::nullopt;
  }
  return TableTexts(reader, *count, *table);
}

}  // namespace

std::vector<std::string> CatalogueKeys(const std::filesystem::path& moFile) {
  FileRead read = ReadFileBytes(moFile, kLargestCatalogue);
  if (!read.bytes) {
    return {};
  }
  return Table(*read.bytes, kKeyTableOffset).value_or(std::vector<std::string>{});
}

std::vector<std::pair<std::string, std::string>> CatalogueEntries(
    std::span<const std::uint8_t> moBytes) {
  std::optional<std::vector<std::string>> keys = Table(moBytes, kKeyTableOffset);
  std::optional<std::vector<std::string>> translations = Table(moBytes, kTranslationTableOffset);
  std::vector<std::pair<std::string, std::string>> entries;
  if (!keys || !translations || keys->size() != translations->size()) {
    return entries;
  }
  for (std::size_t i = 0; i < keys->size(); ++i) {
    entries.emplace_back(std::move((*keys)[i]), std::move((*translations)[i]));
  }
  return entries;
}

}  // namespace velbrin::platform
