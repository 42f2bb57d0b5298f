#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileText.h"
#include "platform/Message.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {

// The title a recording's outputs and bank clip are named after, as typed (the locale's
// encoding): the file name without folder and extension, "stdin" for standard input.
std::string TitleOf(const std::filesystem::path& wavPath);

// Why the WAV's title (the file name without folder and extension) cannot name its outputs, empty
// when it can: a control character would break the headers' and the summary's lines, and the
// title needs a GBK form unless the headers' texts are UTF-8.
platform::Message TitleRefusal(const std::filesystem::path& wavPath,
                               platform::TextEncoding texts = platform::TextEncoding::Gbk);

// The base name a WAV gives its outputs: the GBK form of its title (its UTF-8 form for UTF-8
// texts), "stdin" for standard input; nothing when TitleRefusal has a reason.
std::optional<platform::FileText> TitleBaseName(
    const std::filesystem::path& wavPath,
    platform::TextEncoding texts = platform::TextEncoding::Gbk);

}  // namespace velbrin::cli
