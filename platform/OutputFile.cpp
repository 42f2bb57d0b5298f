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
#include <system_error>
#include <vector>

namespace velbrin::platform {
namespace {

// The reason the system call just made failed, taken at once as a value, so that no call made
// after it (a cleanup) can change what is reported.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Writes all of `content`, resuming after partial writes and interruptions.
std::error_code WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return LastError();
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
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

// A temporary's name, or why none could be had.
struct Temporary {
  std::filesystem::path name;
  std::error_code error;  // none: `name` is the temporary
};

// Tries fresh temporary names until `attempt` (a system call, false with errno set) succeeds or
// fails for another reason than a taken name.
template <class Attempt>
Temporary UnderFreeTemporaryName(const std::filesystem::path& folder, Attempt attempt) {
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    std::filesystem::path name = TemporaryName(folder);
    if (attempt(name)) {
      return {std::move(name), {}};
    }
    if (errno != EEXIST) {
      return {{}, LastError()};
    }
  }
  return {{}, std::make_error_code(std::errc::file_exists)};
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
std::error_code AdoptExistingMode(int fd, const ExistingTarget& existing) {
  if (existing.mode && !SetFileMode(fd, *existing.mode)) {
    return LastError();
  }
  return {};
}

// Closes `file` and renames `temporary` over `target`; on failure the temporary goes.
std::error_code CloseAndRename(FileDescriptor& file, const std::filesystem::path& temporary,
                               const std::filesystem::path& target) {
  if (file.Close() && ReplaceName(temporary, target)) {
    return {};
  }
  const std::error_code error = LastError();
  RemoveName(temporary);
  return error;
}

enum class Way { Taken, NotThisWay };

// How the unnamed way went: not taken at all, or taken with this outcome (none: published).
struct Publishing {
  Way way = Way::Taken;
  std::error_code error;
};

// The usual way: the content goes into an unnamed file in the target's folder, which is given the
// target's name when it is complete. A new file takes one operation on the folder instead of a
// create and a rename, which is what a batch writing hundreds of files into one folder waits on,
// and a program killed half-way leaves nothing behind. An existing target is replaced through a
// temporary name as ever, asked for first so that no link is tried in vain. Where the file system
// or the kernel cannot do this, nothing has happened and the caller takes the named way.
Publishing PublishUnnamed(const std::filesystem::path& target, std::string_view content) {
  const std::filesystem::path folder = FolderOf(target);
  FileDescriptor file(OpenUnnamedFile(folder, kNewFileMode));
  if (!file.valid()) {
    return {Way::NotThisWay, {}};
  }
  if (std::error_code error = WriteAll(file.get(), content)) {
    return {Way::Taken, error};
  }
  ExistingTarget existing = Existing(target);
  if (!existing.exists) {
    if (LinkUnnamedFile(file.get(), target)) {
      if (file.Close()) {
        return {};
      }
      const std::error_code error = LastError();
      RemoveName(target);  // the name was free a moment ago: nothing of the user's is lost
      return {Way::Taken, error};
    }
    if (errno != EEXIST) {
      return {Way::NotThisWay, {}};  // /proc not mounted, or links not allowed here
    }
    existing = Existing(target);  // taken since: replaced like any other
  }
  if (std::error_code error = AdoptExistingMode(file.get(), existing)) {
    return {Way::Taken, error};
  }
  const Temporary temporary = UnderFreeTemporaryName(
      folder,
      [&file](const std::filesystem::path& name) { return LinkUnnamedFile(file.get(), name); });
  if (temporary.error) {
    return {Way::Taken, temporary.error};
  }
  return {Way::Taken, CloseAndRename(file, temporary.name, target)};
}

// A complete temporary copy of `content` beside `target`, closed, with the mode the target passes
// on; on failure, why, and no temporary left.
Temporary WriteNamedTemporary(const std::filesystem::path& target, std::string_view content) {
  int fd = -1;
  Temporary temporary =
      UnderFreeTemporaryName(FolderOf(target), [&fd](const std::filesystem::path& name) {
        fd = CreateNewFile(name);
        return fd >= 0;
      });
  if (temporary.error) {
    return temporary;
  }
  FileDescriptor file(fd);
  std::error_code error = WriteAll(file.get(), content);
  if (!error) {
    error = AdoptExistingMode(file.get(), Existing(target));
  }
  if (!error && !file.Close()) {
    error = LastError();
  }
  if (error) {
    RemoveName(temporary.name);
    return {{}, error};
  }
  return temporary;
}

// Renames `temporary` over `target`; on failure the temporary goes.
std::error_code RenameInto(const std::filesystem::path& temporary,
                           const std::filesystem::path& target) {
  if (ReplaceName(temporary, target)) {
    return {};
  }
  const std::error_code error = LastError();
  RemoveName(temporary);
  return error;
}

// The named way: a temporary file created beside the target and renamed over it.
std::error_code PublishNamed(const std::filesystem::path& target, std::string_view content) {
  const Temporary temporary = WriteNamedTemporary(target, content);
  return temporary.error ? temporary.error : RenameInto(temporary.name, target);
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
  Temporary kept = UnderFreeTemporaryName(
      FolderOf(target),
      [&target](const std::filesystem::path& name) { return AddName(target, name); });
  if (kept.error) {
    return std::nullopt;
  }
  return std::move(kept.name);
}

// Undoes a set that could not be put in place whole: a placed target gets its
// earlier file back, or goes when there is none to give it (a lone new half would compile against
// the old other half without a word); what is left of the temporaries and the second names goes.
void UndoReplacements(std::vector<Replacement>& replacements) {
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
}

// The failure as it stands the moment it happened.
WriteResult Failed(const std::filesystem::path& file, std::error_code error) {
  return {file, false, error};
}

// Puts every temporary in place, in order; on the first failure the earlier ones are undone and
// the failing target is named with why.
std::optional<WriteResult> PlaceAll(std::vector<Replacement>& replacements) {
  for (Replacement& replacement : replacements) {
    replacement.existed = Exists(replacement.target);
    if (replacement.existed) {
      replacement.kept = KeepEarlier(replacement.target);
    }
    if (!ReplaceName(replacement.temporary, replacement.target)) {
      const std::error_code error = LastError();
      UndoReplacements(replacements);
      return Failed(replacement.target, error);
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

}  // namespace

WriteResult WriteOutputFile(const std::filesystem::path& target, std::string_view content,
                            TemporaryFile temporary) {
  Publishing published{Way::NotThisWay, {}};
  if (temporary == TemporaryFile::Unnamed) {
    published = PublishUnnamed(target, content);
  }
  if (published.way == Way::NotThisWay) {
    published.error = PublishNamed(target, content);
  }
  if (published.error) {
    return Failed(target, published.error);
  }
  return {target, true};
}

WriteResult WriteOutputFiles(std::span<const OutputFileContent> files) {
  std::vector<Replacement> replacements;
  for (const OutputFileContent& file : files) {
    Temporary temporary = WriteNamedTemporary(file.target, file.content);
    if (temporary.error) {
      UndoReplacements(replacements);
      return Failed(file.target, temporary.error);
    }
    replacements.push_back({file.target, std::move(temporary.name), false, std::nullopt, false});
  }
  if (std::optional<WriteResult> failed = PlaceAll(replacements)) {
    return *std::move(failed);
  }
  return {files.empty() ? std::filesystem::path() : files.back().target, true};
}

}  // namespace velbrin::platform
