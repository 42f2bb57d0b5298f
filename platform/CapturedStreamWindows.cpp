// Windows has no stream into memory: a temporary file the system deletes when it is closed,
// kept in memory as far as the cache allows, read back at the end.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <new>
#include <string>

#include "platform/CapturedStream.h"

namespace velbrin::platform {
namespace {

std::FILE* TemporaryStream() {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  std::array<wchar_t, MAX_PATH + 1> name{};
  if (::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()) == 0 ||
      ::GetTempFileNameW(folder.data(), L"vbr", 0, name.data()) == 0) {
    return nullptr;
  }
  // T: kept in memory where it can be; D: deleted when closed.
  return ::_wfopen(name.data(), L"w+bTD");
}

}  // namespace

CapturedStream::CapturedStream() : file_(TemporaryStream()) {
  if (file_ == nullptr) {
    throw std::bad_alloc();
  }
}

CapturedStream::~CapturedStream() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

std::string CapturedStream::Take() {
  std::string text;
  if (file_ == nullptr) {
    return text;
  }
  std::rewind(file_);
  std::array<char, 4096> block{};
  for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file_)) > 0;) {
    text.append(block.data(), got);
  }
  std::fclose(file_);
  file_ = nullptr;
  return text;
}

}  // namespace velbrin::platform
