#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "platform/FileText.h"
#include "platform/WriteResult.h"

namespace velbrin::platform {

// How the content reaches the target's folder before it takes the target's name.
enum class TemporaryFile {
  Unnamed,  // an unnamed file, named when complete; the named way where the system has none
  Named,    // a temporary file beside the target, renamed over it
};

// Replaces `target` with `content`, or leaves it as it was.
//
// The content goes to a temporary file in the target's folder, which takes the target's name only
// when every write and the close succeeded. On any failure the temporary file is removed and the
// result says why. A new file has the permissions any newly created file gets; a replaced one keeps
// its own read, write and execute bits (never set-user or set-group), and a replaced symbolic link
// is a new file.
WriteResult WriteOutputFile(const std::filesystem::path& target, std::string_view content,
                            TemporaryFile temporary = TemporaryFile::Unnamed);

// One file of a set that is replaced together.
struct OutputFileContent {
  std::filesystem::path target;
  std::string_view content;
};

// Replaces every target with its content, or leaves all of them as they were: files that only
// work together (a header and its source) never end up one new and one old. Each content goes to
// a temporary file beside its target first; only when all are complete do they take the targets'
// names, each target's earlier file kept under a second name until the last is in place, and
// given back should one fail. Permissions are as for WriteOutputFile. On failure the result names
// the target that failed and why.
WriteResult WriteOutputFiles(std::span<const OutputFileContent> files);

}  // namespace velbrin::platform
