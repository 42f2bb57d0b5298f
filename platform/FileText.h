#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/TextEncoding.h"

namespace velbrin::platform {

// Text that goes into the files written, a name above all, with the encoding it is in: GBK, or
// UTF-8 for firmware kept in UTF-8. The bytes never travel without their encoding, so a UTF-8
// name cannot be taken for a GBK one; GBK bytes live only here and in the files.
class FileText {
 public:
  FileText() = default;  // empty, GBK
  static FileText In(TextEncoding encoding, std::string bytes) {
    return FileText(encoding, std::move(bytes));
  }
  static FileText Gbk(std::string bytes) { return In(TextEncoding::Gbk, std::move(bytes)); }
  static FileText Utf8(std::string bytes) { return In(TextEncoding::Utf8, std::move(bytes)); }

  TextEncoding encoding() const { return encoding_; }
  const std::string& bytes() const { return bytes_; }

  // The text after an ASCII prefix ("adpcm_"), which both encodings spell alike.
  FileText Prefixed(std::string_view ascii) const {
    return FileText(encoding_, std::string(ascii) + bytes_);
  }

  // The text in UTF-8, for a message; '?' for GBK bytes that are not GBK.
  std::string ToUtf8() const {
    return encoding_ == TextEncoding::Utf8 ? bytes_ : GbkToUtf8(bytes_).value_or("?");
  }

  friend bool operator==(const FileText&, const FileText&) = default;

 private:
  FileText(TextEncoding encoding, std::string bytes)
      : encoding_(encoding), bytes_(std::move(bytes)) {}

  TextEncoding encoding_ = TextEncoding::Gbk;
  std::string bytes_;
};

}  // namespace velbrin::platform
