// gettext's lookup for the WebAssembly build, in place of the C library's: the lookup of Debian's
// emscripten (3.1.6) reads past the catalogue it maps and stops the module ("memory access out of
// bounds"). The platform layer calls gettext as on every other system; these definitions are
// linked before the C library's, so they answer instead, from the same compiled catalogues.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/CatalogueKeys.h"
#include "platform/ReadFileBytes.h"

namespace {

struct Catalogues {
  std::string folder;                                                // bindtextdomain's
  std::map<std::string, std::map<std::string, std::string>> loaded;  // by .mo path
};

// The module is single-threaded: the lookup keeps what it read for the module's lifetime.
Catalogues& State() {
  static Catalogues catalogues;
  return catalogues;
}

const std::map<std::string, std::string>& CatalogueOf(const char* domain) {
  const char* language = std::getenv("LANGUAGE");
  const std::string path = (std::filesystem::path(State().folder) / (language ? language : "C") /
                            "LC_MESSAGES" / (std::string(domain) + ".mo"))
                               .string();
  auto [at, added] = State().loaded.try_emplace(path);
  if (added) {
    constexpr std::size_t kLargestCatalogue = 16 << 20;
    const velbrin::platform::FileRead read =
        velbrin::platform::ReadFileBytes(path, kLargestCatalogue);
    if (read.bytes) {
      for (auto& [key, value] : velbrin::platform::CatalogueEntries(*read.bytes)) {
        at->second.emplace(std::move(key), std::move(value));
      }
    }
  }
  return at->second;
}

}  // namespace

extern "C" {

char* bindtextdomain(const char* /*domain*/, const char* folder) {
  if (folder != nullptr) {
    State().folder = folder;
  }
  return State().folder.data();
}

char* bind_textdomain_codeset(const char* /*domain*/, const char* codeset) {
  return const_cast<char*>(codeset);
}

char* textdomain(const char* domain) {
  return const_cast<char*>(domain);
}

char* dgettext(const char* domain, const char* key) {
  const auto& catalogue = CatalogueOf(domain);
  const auto found = catalogue.find(key);
  return const_cast<char*>(found == catalogue.end() ? key : found->second.c_str());
}

}  // extern "C"
