#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/FileText.h"

namespace velbrin::platform {

class Message;

// Text that is shown as it is, never translated: a chunk id, a number formatted by its caller,
// what a library said. Always UTF-8: bytes that are not become '?' when it is made, so that no
// sink is handed bytes it cannot read and nothing is lost without a trace.
class VerbatimText {
 public:
  explicit VerbatimText(std::string text);

  const std::string& utf8() const { return utf8_; }

  friend bool operator==(const VerbatimText&, const VerbatimText&) = default;

 private:
  std::string utf8_;
};

// One value of a message: text shown as it is, a name in the files' encoding, a message of its
// own, translated in turn, the system's reason for a failure, put into the C library's words
// when the message is shown, or a file's name as the system spells it, in the locale's encoding
// until then.
class MessageArgument {
 public:
  MessageArgument(VerbatimText text) : value_(std::move(text)) {}
  MessageArgument(FileText name) : value_(std::move(name)) {}
  MessageArgument(const Message& nested);
  MessageArgument(Message&& nested);
  template <std::integral Number>
  requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
      MessageArgument(Number number)
      : value_(VerbatimText{std::to_string(number)}) {}
  // A file's name, as the file system spells it: the path's last part, converted to UTF-8 when
  // the message is shown.
  static MessageArgument FileName(const std::filesystem::path& file);
  // A whole path, the same way.
  static MessageArgument Path(std::filesystem::path path);
  static MessageArgument Reason(std::error_code reason);

  // UTF-8 in the chosen language.
  std::string Rendered() const;

  const VerbatimText* text() const { return std::get_if<VerbatimText>(&value_); }
  const Message* nested() const;
  const FileText* name() const { return std::get_if<FileText>(&value_); }
  const std::error_code* reason() const { return std::get_if<std::error_code>(&value_); }
  const std::filesystem::path* fileName() const {
    return std::get_if<std::filesystem::path>(&value_);
  }

  friend bool operator==(const MessageArgument&, const MessageArgument&);

 private:
  explicit MessageArgument(std::error_code reason) : value_(reason) {}
  explicit MessageArgument(std::filesystem::path fileName) : value_(std::move(fileName)) {}

  std::variant<VerbatimText, std::shared_ptr<const Message>, std::error_code, FileText,
               std::filesystem::path>
      value_;
};

// What the core tells the user, as a value: the key (the catalogue's msgid, a UTF-8 template
// with numbered placeholders, "文件在 {0} 块中结束") and the values that fill it. Nothing is
// translated until a sink renders it, so that each sink shows the same text in its language.
class Message {
 public:
  Message() = default;
  Message(std::string_view key, std::vector<MessageArgument> arguments)
      : key_(key), arguments_(std::move(arguments)) {}

  // Text shown as it is, where a message is expected.
  static Message Verbatim(VerbatimText text);
  // Values laid out by a template no catalogue holds ("  {0} ({1})"), shown as it is but for the
  // values, which render as in any message.
  static Message Layout(std::string_view layout, std::vector<MessageArgument> arguments);
  // Several messages, one per line, each translated by itself.
  static Message Lines(std::vector<Message> lines);

  bool empty() const { return key_.empty() && arguments_.empty(); }
  // Whether the key is looked up in the catalogue; a layout's is shown as it is.
  bool translated() const { return translated_; }
  std::string_view key() const { return key_; }
  const std::vector<MessageArgument>& arguments() const { return arguments_; }

  // The one render step of every sink: the key translated into the language chosen by
  // UseLanguage, then filled with the rendered values; UTF-8.
  std::string Rendered() const;

  // The message as bytes and back, for the importer's module, which hands its results over a C
  // interface; nothing when the bytes are not a message.
  std::string Serialized() const;
  static std::optional<Message> FromSerialized(std::string_view bytes);

  friend bool operator==(const Message&, const Message&) = default;

 private:
  std::string key_;
  std::vector<MessageArgument> arguments_;
  bool translated_ = true;  // false for Lines' joiner, which no catalogue holds

  friend std::optional<Message> TakeMessage(std::string_view& bytes, int depth);
};

inline bool operator==(const MessageArgument& a, const MessageArgument& b) {
  if (a.value_.index() != b.value_.index()) {
    return false;
  }
  if (const auto* text = std::get_if<VerbatimText>(&a.value_)) {
    return *text == std::get<VerbatimText>(b.value_);
  }
  if (const std::filesystem::path* name = a.fileName()) {
    return *name == *b.fileName();
  }
  if (const std::error_code* reason = a.reason()) {
    return *reason == *b.reason();
  }
  if (const FileText* name = a.name()) {
    return *name == *b.name();
  }
  return *std::get<1>(a.value_) == *std::get<1>(b.value_);
}

}  // namespace velbrin::platform
