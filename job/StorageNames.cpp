/*
 * One table serves both directions, name to storage and the list of names, so the usage text and
 * the lookup cannot drift apart.
 */
#include "job/StorageNames.h"

#include "job/NamedValues.h"

namespace velbrin {
namespace {

// A new storage needs a row here to be found by name.
constexpr std::array kStorages{
    Named<ArrayStorage>{"flash", ArrayStorage::Flash},
    Named<ArrayStorage>{"avr-gcc", ArrayStorage::AvrGcc},
    Named<ArrayStorage>{"progmem", ArrayStorage::Progmem},
    Named<ArrayStorage>{"sdcc", ArrayStorage::Sdcc},
    Named<ArrayStorage>{"const", ArrayStorage::Const},
};

}  // namespace

std::optional<ArrayStorage> StorageFromName(std::string_view name) {
  return ValueNamed(kStorages, name);
}

std::vector<std::string_view> StorageNameList() {
  return NamesOf(kStorages);
}

}  // namespace velbrin
