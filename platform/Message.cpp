#include "platform/Message.h"

#include <charconv>
#include <limits>

#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"
#include "platform/TextEncoding.h"
#include "platform/Utf8Character.h"

namespace velbrin::platform {

namespace {

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const DecodedCharacter character = DecodeUtf8(text);
    if (character.error != 0) {
      return false;
    }
    text.remove_prefix(character.length);
  }
  return true;
}

}  // namespace

VerbatimText::VerbatimText(std::string text) : utf8_(std::move(text)) {
  if (!IsUtf8(utf8_)) {
    utf8_ = CheckedUtf8(utf8_, Unconvertible::Replace).value_or(std::string());
  }
}

MessageArgument::MessageArgument(const Message& nested)
    : value_(std::make_shared<const Message>(nested)) {}

MessageArgument::MessageArgument(Message&& nested)
    : value_(std::make_shared<const Message>(std::move(nested))) {}

MessageArgument MessageArgument::FileName(const std::filesystem::path& file) {
  return MessageArgument(file.filename());
}

MessageArgument MessageArgument::Path(std::filesystem::path path) {
  return MessageArgument(std::move(path));
}

MessageArgument MessageArgument::Reason(std::error_code reason) {
  return MessageArgument(reason);
}

const Message* MessageArgument::nested() const {
  const auto* message = std::get_if<std::shared_ptr<const Message>>(&value_);
  return message ? message->get() : nullptr;
}

std::string MessageArgument::Rendered() const {
  if (const auto* text = std::get_if<VerbatimText>(&value_)) {
    return text->utf8();
  }
  if (const std::filesystem::path* file = fileName()) {
    // A file's name is in the locale's encoding, a message's text UTF-8: a GBK name would
    // otherwise reach the console sink as bytes it cannot read. Bytes of no encoding show as '?'.
    const std::string name = file->string();
    return LocaleToUtf8(name).value_or(VerbatimText(name).utf8());
  }
  if (const FileText* text = name()) {
    return text->ToUtf8();
  }
  if (const std::error_code* code = reason()) {
    // The C library says it in the messages' language, in the locale's encoding.
    std::string words = code->message();
    return LocaleToUtf8(words).value_or(words);
  }
  return std::get<1>(value_)->Rendered();
}

Message Message::Verbatim(VerbatimText text) {
  return Layout("{0}", {MessageArgument(std::move(text))});
}

Message Message::Layout(std::string_view layout, std::vector<MessageArgument> arguments) {
  Message shown(layout, std::move(arguments));
  shown.translated_ = false;
  return shown;
}

Message Message::Lines(std::vector<Message> lines) {
  std::string joiner;
  std::vector<MessageArgument> arguments;
  arguments.reserve(lines.size());
  for (std::size_t line = 0; line < lines.size(); ++line) {
    joiner += line == 0 ? "{" : "\n{";
    joiner += std::to_string(line);
    joiner += '}';
    arguments.emplace_back(std::move(lines[line]));
  }
  return Layout(joiner, std::move(arguments));
}

std::string Message::Rendered() const {
  std::vector<std::string> values;
  values.reserve(arguments_.size());
  for (const MessageArgument& argument : arguments_) {
    values.push_back(argument.Rendered());
  }
  return FillPlaceholders(translated_ ? Translate(key_) : key_, values);
}

namespace {

// Serialized: 'T' (translated) or 'U', the key as <length>:<bytes>, the count of arguments as
// <count>:, then each argument as 'V' and <length>:<bytes>, 'F', the encoding ('G' or 'U') and
// <length>:<bytes>, 'P' and a file's name as <length>:<bytes> as the system spells it, 'E' and
// the error's number as <number>:, or 'M' and a message.
void AppendCounted(std::string& bytes, std::string_view text) {
  bytes += std::to_string(text.size()) + ":";
  bytes += text;
}

std::optional<std::size_t> TakeCount(std::string_view& bytes) {
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), count);
  if (error != std::errc() || end == bytes.data() + bytes.size() || *end != ':') {
    return std::nullopt;
  }
  bytes.remove_prefix(end + 1 - bytes.data());
  return count;
}

std::optional<std::string> TakeCounted(std::string_view& bytes) {
  std::optional<std::size_t> length = TakeCount(bytes);
  if (!length || *length > bytes.size()) {
    return std::nullopt;
  }
  std::string text(bytes.substr(0, *length));
  bytes.remove_prefix(*length);
  return text;
}

bool TakeTag(std::string_view& bytes, char tag) {
  if (bytes.empty() || bytes.front() != tag) {
    return false;
  }
  bytes.remove_prefix(1);
  return true;
}

}  // namespace

std::string Message::Serialized() const {
  std::string bytes(1, translated_ ? 'T' : 'U');
  AppendCounted(bytes, key_);
  bytes += std::to_string(arguments_.size()) + ":";
  for (const MessageArgument& argument : arguments_) {
    if (const VerbatimText* text = argument.text()) {
      bytes += 'V';
      AppendCounted(bytes, text->utf8());
    } else if (const std::filesystem::path* file = argument.fileName()) {
      bytes += 'P';
      AppendCounted(bytes, file->string());
    } else if (const FileText* name = argument.name()) {
      bytes += name->encoding() == TextEncoding::Utf8 ? "FU" : "FG";
      AppendCounted(bytes, name->bytes());
    } else if (const std::error_code* reason = argument.reason()) {
      bytes += 'E' + std::to_string(reason->value()) + ":";
    } else {
      bytes += 'M' + argument.nested()->Serialized();
    }
  }
  return bytes;
}

// A message nests no deeper than this; deeper bytes are not one of ours.
constexpr int kDeepestNesting = 8;

std::optional<Message> TakeMessage(std::string_view& bytes, int depth) {
  const bool translated = TakeTag(bytes, 'T');
  if (!translated && !TakeTag(bytes, 'U')) {
    return std::nullopt;
  }
  std::optional<std::string> key = TakeCounted(bytes);
  std::optional<std::size_t> count = key ? TakeCount(bytes) : std::nullopt;
  if (!count || *count > bytes.size()) {
    return std::nullopt;
  }
  std::vector<MessageArgument> arguments;
  for (std::size_t i = 0; i < *count; ++i) {
    if (TakeTag(bytes, 'V')) {
      std::optional<std::string> text = TakeCounted(bytes);
      if (!text) {
        return std::nullopt;
      }
      arguments.emplace_back(VerbatimText{*std::move(text)});
      continue;
    }
    if (TakeTag(bytes, 'P')) {
      std::optional<std::string> name = TakeCounted(bytes);
      if (!name) {
        return std::nullopt;
      }
      arguments.push_back(MessageArgument::Path(*std::move(name)));
      continue;
    }
    if (TakeTag(bytes, 'F')) {
      const bool utf8 = TakeTag(bytes, 'U');
      std::optional<std::string> text =
          utf8 || TakeTag(bytes, 'G') ? TakeCounted(bytes) : std::nullopt;
      if (!text) {
        return std::nullopt;
      }
      arguments.emplace_back(
          FileText::In(utf8 ? TextEncoding::Utf8 : TextEncoding::Gbk, *std::move(text)));
      continue;
    }
    if (TakeTag(bytes, 'E')) {
      std::optional<std::size_t> number = TakeCount(bytes);
      if (!number || *number > std::size_t{std::numeric_limits<int>::max()}) {
        return std::nullopt;
      }
      arguments.push_back(MessageArgument::Reason(
          std::error_code(static_cast<int>(*number), std::generic_category())));
      continue;
    }
    std::optional<Message> nested = depth < kDeepestNesting && TakeTag(bytes, 'M')
                                        ? TakeMessage(bytes, depth + 1)
                                        : std::nullopt;
    if (!nested) {
      return std::nullopt;
    }
    arguments.emplace_back(*nested);
  }
  Message message(*key, std::move(arguments));
  message.translated_ = translated;
  return message;
}

std::optional<Message> Message::FromSerialized(std::string_view bytes) {
  std::optional<Message> message = TakeMessage(bytes, 0);
  return bytes.empty() ? message : std::nullopt;
}

}  // namespace velbrin::platform
