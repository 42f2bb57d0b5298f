#include "platform/OutputFile.h"

#include "platform/FileCalls.h"
#include "platform/FileDescriptor.h"
#include "platform/TextEncoding.h"
#include "platform/UnnamedFile.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velbrin::platform {
namespace {

// Writes all of `content`, resuming after partial writes and interruptions.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) {
    return ".";
  }
  return folder;  // moved out, where a conditional expression would copy it and its parts
}

constexpr std::size_t kTemporaryLetters = 6;

// Random bytes from the system's generator in one call. A std::random_device asks the processor
// what it offers each time it is made, and the processor's generator is slow, both trapped by a
// hypervisor: it serves only where the system's cannot.
std::array<unsigned char, kTemporaryLetters> RandomBytes() {
  std::array<unsigned char, kTemporaryLetters> bytes{};
  if (!SystemRandomBytes(bytes)) {
    std::random_device device;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(device());
    }
  }
  return bytes;
}

// A short fixed stem, so that a target name near the file system's limit still gets a temporary.
// The modulo's slight lean to the first letters is no matter for a name that only has to be free.
std::filesystem::path TemporaryName(const std::filesystem::path& folder) {
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".velbrin.";
  for (unsigned char byte : RandomBytes()) {
    name += kLetters[byte % kLetters.size()];
  }
  return folder / name;
}

// Tries fresh temporary names until `attempt` succeeds or fails for another reason than a taken
// name; returns the name, or nothing with errno set.
template <class Attempt>
std::optional<std::filesystem::path> UnderFreeTemporaryName(const std::filesystem::path& folder,
                                                            Attempt attempt) {
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    std::filesystem::path name = TemporaryName(folder);
    if (attempt(name)) {
      return name;
    }
    if (errno != EEXIST) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// What the target is now: nothing (a new file), or something a replacement takes the place of,
// with the permissions a regular file passes on. A symbolic link is replaced by a new regular
// file, so the file it points to (which may be anyone's) lends it nothing.
struct ExistingTarget {
  bool exists = false;
  std::optional<unsigned> mode;
};

ExistingTarget Existing(const std::filesystem::path& target) {
  const std::optional<NameStatus> status = StatusOfName(target);
  if (!status) {
    return {.exists = true, .mode = std::nullopt};
  }
  return {.exists = status->exists, .mode = status->regularFileMode};
}

// A replaced file keeps the permissions its user gave it; a new one has those any newly created
// file gets.
bool AdoptExistingMode(int fd, const ExistingTarget& existing) {
  return !existing.mode || SetFileMode(fd, *existing.mode);
}

// Removes what a failed attempt left, keeping errno: the failure's reason is what gets reported.
void RemoveAfterFailure(const std::filesystem::path& name) {
  const int error = errno;
  RemoveName(name);
  errno = error;
}

// Closes `file` and renames `temporary` over `target`; on failure the temporary goes and errno
// says why.
bool CloseAndRename(FileDescriptor& file, const std::filesystem::path& temporary,
                    const std::filesystem::path& target) {
  if (file.Close() && ReplaceName(temporary, target)) {
    return true;
  }
  RemoveAfterFailure(temporary);
  return false;
}

enum class Published { Yes, Failed, NotThisWay };

// The usual way: the content goes into an unnamed file in the target's folder, which is given the
// target's name when it is complete. A new file takes one operation on the folder instead of a
// create and a rename, which is what a batch writing hundreds of files into one folder waits on,
// and a program killed half-way leaves nothing behind. An existing target is replaced through a
// temporary name as ever, asked for first so that no link is tried in vain. Where the file system
// or the kernel cannot do this, nothing has happened and the caller takes the named way.
Published PublishUnnamed(const std::filesystem::path& target, std::string_view content) {
  const std::filesystem::path folder = FolderOf(target);
  FileDescriptor file(OpenUnnamedFile(folder, kNewFileMode));
  if (!file.valid()) {
    return Published::NotThisWay;
  }
  if (!WriteAll(file.get(), content)) {
    return Published::Failed;
  }
  ExistingTarget existing = Existing(target);
  if (!existing.exists) {
    if (LinkUnnamedFile(file.get(), target)) {
      if (file.Close()) {
        return Published::Yes;
      }
      RemoveAfterFailure(target);  // the name was free a moment ago: nothing of the user's is lost
      return Published::Failed;
    }
    if (errno != EEXIST) {
      return Published::NotThisWay;  // /proc not mounted, or links not allowed here
    }
    existing = Existing(target);  // taken since: replaced like any other
  }
  if (!AdoptExistingMode(file.get(), existing)) {
    return Published::Failed;
  }
  std::optional<std::filesystem::path> temporary = UnderFreeTemporaryName(
      folder,
      [&file](const std::filesystem::path& name) { return LinkUnnamedFile(file.get(), name); });
  if (!temporary) {
    return Published::Failed;
  }
  return CloseAndRename(file, *temporary, target) ? Published::Yes : Published::Failed;
}

// A complete temporary copy of `content` beside `target`, closed, with the mode the target passes
// on; nothing, with errno set and no temporary left, on failure.
std::optional<std::filesystem::path> WriteNamedTemporary(const std::filesystem::path& target,
                                                         std::string_view content) {
  int fd = -1;
  std::optional<std::filesystem::path> temporary =
      UnderFreeTemporaryName(FolderOf(target), [&fd](const std::filesystem::path& name) {
        fd = CreateNewFile(name);
        return fd >= 0;
      });
  if (!temporary) {
    return std::nullopt;
  }
  FileDescriptor file(fd);
  if (!WriteAll(file.get(), content) || !AdoptExistingMode(file.get(), Existing(target)) ||
      !file.Close()) {
    RemoveAfterFailure(*temporary);
    return std::nullopt;
  }
  return temporary;
}

// Renames `temporary` over `target`; on failure the temporary goes and errno says why.
bool RenameInto(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  if (ReplaceName(temporary, target)) {
    return true;
  }
  RemoveAfterFailure(temporary);
  return false;
}

// The named way: a temporary file created beside the target and renamed over it.
bool PublishNamed(const std::filesystem::path& target, std::string_view content) {
  std::optional<std::filesystem::path> temporary = WriteNamedTemporary(target, content);
  return temporary && RenameInto(*temporary, target);
}

// One target of a set replaced together.
struct Replacement {
  std::filesystem::path target;
  std::filesystem::path temporary;            // its complete new content
  bool existed = false;                       // whether the target was there before
  std::optional<std::filesystem::path> kept;  // a second name of the file it was, until the end
  bool placed = false;
};

bool Exists(const std::filesystem::path& target) {
  const std::optional<NameStatus> status = StatusOfName(target);
  return status && status->exists;
}

// A second name for what `target` is (a link stays a link), so that it can come back; nothing where
// the file system has no hard links.
std::optional<std::filesystem::path> KeepEarlier(const std::filesystem::path& target) {
  return UnderFreeTemporaryName(FolderOf(target), [&target](const std::filesystem::path& name) {
    return AddName(target, name);
  });
}

// Undoes a set that could not be put in place whole, keeping errno: a placed target gets its
// earlier file back, or goes when there is none to give it (a lone new half would compile against
// the old other half without a word); what is left of the temporaries and the second names goes.
void UndoReplacements(std::vector<Replacement>& replacements) {
  const int error = errno;
  for (Replacement& replacement : replacements) {
    if (replacement.placed && replacement.kept) {
      ReplaceName(*replacement.kept, replacement.target);
    } else if (replacement.placed) {
      RemoveName(replacement.target);
    } else {
      RemoveName(replacement.temporary);
    }
    if (!replacement.placed && replacement.kept) {
      RemoveName(*replacement.kept);
    }
  }
  errno = error;
}

// Puts every temporary in place, in order; on the first failure the earlier ones are undone and
// the failing target is returned.
std::optional<std::filesystem::path> PlaceAll(std::vector<Replacement>& replacements) {
  for (Replacement& replacement : replacements) {
    replacement.existed = Exists(replacement.target);
    if (replacement.existed) {
      replacement.kept = KeepEarlier(replacement.target);
    }
    if (!ReplaceName(replacement.temporary, replacement.target)) {
      UndoReplacements(replacements);
      return replacement.target;
    }
    replacement.placed = true;
  }
  for (const Replacement& replacement : replacements) {
    if (replacement.kept) {
      RemoveName(*replacement.kept);
    }
  }
  return std::nullopt;
}

// The failure as it stands the moment it happened.
WriteResult Failed(const std::filesystem::path& file, int error) {
  return {file, false, std::error_code(error, std::generic_category())};
}

}  // namespace

WriteResult WriteOutputFile(const std::filesystem::path& target, std::string_view content,
                            TemporaryFile temporary) {
  Published published =
      temporary == TemporaryFile::Unnamed ? PublishUnnamed(target, content) : Published::NotThisWay;
  if (published == Published::NotThisWay) {
    published = PublishNamed(target, content) ? Published::Yes : Published::Failed;
  }
  if (published == Published::Failed) {
    return Failed(target, errno);
  }
  return {target, true};
}

WriteResult WriteOutputFiles(std::span<const OutputFileContent> files) {
  std::vector<Replacement> replacements;
  std::optional<std::filesystem::path> failed;
  for (const OutputFileContent& file : files) {
    std::optional<std::filesystem::path> temporary = WriteNamedTemporary(file.target, file.content);
    if (!temporary) {
      failed = file.target;
      UndoReplacements(replacements);
      break;
    }
    replacements.push_back({file.target, *std::move(temporary), false, std::nullopt, false});
  }
  if (!failed) {
    failed = PlaceAll(replacements);
  }
  if (failed) {
    return Failed(*failed, errno);
  }
  return {files.empty() ? std::filesystem::path() : files.back().target, true};
}

WriteResult WriteOutputFile(const OutputTarget& target, std::string_view content) {
  if (!target.spelt()) {
    return Failed(target.file(), EILSEQ);
  }
  return WriteOutputFile(target.file(), content);
}

WriteResult ReportIfFailed(WriteResult result, const Message& consoleLine, MessageSink& sink) {
  if (!result) {
    sink.ReportWriteFailure({result.file, consoleLine, result.reason});
  }
  return result;
}

}  // namespace velbrin::platform
