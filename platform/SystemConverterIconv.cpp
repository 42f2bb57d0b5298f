// iconv, the C library's converter, for the locale's encodings other than UTF-8 and GBK.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/SystemConverter.h"

namespace velbrin::platform {
namespace {

struct IconvCloser {
  void operator()(iconv_t handle) const { iconv_close(handle); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

IconvHandle OpenConverter(const char* from, const char* to) {
  iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    return nullptr;
  }
  return IconvHandle(handle);
}

struct OpenedConverter {
  std::string from;
  std::string to;
  IconvHandle handle;
};

// Opening a converter costs more than converting a line, and the writers and the sinks convert
// many short texts between the same few encodings: each thread keeps the converters it opened
// (one per pair of encodings, so a handful), each reset to its initial state before it is used.
// nullptr when iconv knows no such conversion.
iconv_t ConverterFor(const char* from, const char* to) {
  thread_local std::vector<OpenedConverter> opened;
  auto found = std::find_if(opened.begin(), opened.end(), [&](const OpenedConverter& converter) {
    return converter.from == from && converter.to == to;
  });
  if (found == opened.end()) {
    IconvHandle handle = OpenConverter(from, to);
    if (!handle) {
      return nullptr;
    }
    found = opened.insert(opened.end(), OpenedConverter{from, to, std::move(handle)});
  }
  iconv(found->handle.get(), nullptr, nullptr, nullptr, nullptr);
  return found->handle.get();
}

// The bytes of the UTF-8 character that starts `text` by its lead byte; 1 for a stray byte.
std::size_t Utf8CharacterLength(const char* text, std::size_t left) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length <= left ? length : 1;
}

}  // namespace

// With Replace, an unconvertible character becomes '?'.
std::optional<std::string> ConvertBySystem(std::string_view text, const char* from, const char* to,
                                           Unconvertible unconvertible) {
  iconv_t converter = ConverterFor(from, to);
  if (converter == nullptr) {
    return std::nullopt;
  }
  std::string result;
  std::string chunk(4 * text.size() + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* out = chunk.data();
    std::size_t outLeft = chunk.size();
    std::size_t rc = iconv(converter, &in, &inLeft, &out, &outLeft);
    int error = errno;
    result.append(chunk.data(), chunk.size() - outLeft);
    if (rc != static_cast<std::size_t>(-1) || error == E2BIG) {
      continue;
    }
    if (unconvertible == Unconvertible::Refuse) {
      return std::nullopt;
    }
    // A character that has no form in the target is replaced whole, not byte by byte.
    std::size_t skip = std::string_view(from) == "UTF-8" ? Utf8CharacterLength(in, inLeft) : 1;
    result.push_back('?');
    in += skip;
    inLeft -= skip;
  }
  return result;
}

}  // namespace velbrin::platform
