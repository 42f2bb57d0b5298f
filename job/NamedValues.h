#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace velbrin {

// A value as the front ends spell it: velbrin-cli's options, the page's requests.
template <class Value>
struct Named {
  std::string_view name;
  Value value;
};

template <class Value, std::size_t N>
std::optional<Value> ValueNamed(const std::array<Named<Value>, N>& table, std::string_view name) {
  for (const Named<Value>& row : table) {
    if (row.name == name) {
      return row.value;
    }
  }
  return std::nullopt;
}

// The value's name; "?" for one the table lacks.
template <class Value, std::size_t N>
std::string_view NameOf(const std::array<Named<Value>, N>& table, Value value) {
  for (const Named<Value>& row : table) {
    if (row.value == value) {
      return row.name;
    }
  }
  return "?";
}

template <class Value, std::size_t N>
std::vector<std::string_view> NamesOf(const std::array<Named<Value>, N>& table) {
  std::vector<std::string_view> names;
  for (const Named<Value>& row : table) {
    names.push_back(row.name);
  }
  return names;
}

}  // namespace velbrin
