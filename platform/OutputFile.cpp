#include "platform/OutputFile.h"

#include "platform/FileDescriptor.h"
#include "platform/TextEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace velbrin::platform {
namespace {

// The mode of any newly created file: the kernel takes the process's umask off it, so the mask is
// never read (reading it means setting it, which another thread's create would see).
constexpr mode_t kNewFileMode = 0666;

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
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// A short fixed stem, so that a target name near the file system's limit still gets a temporary.
std::filesystem::path TemporaryName(const std::filesystem::path& folder) {
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = ".velbrin.";
  for (int i = 0; i < 6; ++i) {
    name += kLetters[pick(random)];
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

// What a replaced file passes on: its read, write and execute bits. Set-user and set-group bits
// would make generated text run with another's rights, so they never carry over.
constexpr mode_t kAdoptedModeBits = S_IRWXU | S_IRWXG | S_IRWXO;

// A replaced file keeps the permissions its user gave it; a new one has those any newly created
// file gets. A symbolic link is replaced by a new regular file, so the file it points to (which
// may be anyone's) lends it nothing.
bool AdoptExistingMode(int fd, const std::filesystem::path& target) {
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) {
    return true;
  }
  return ::fchmod(fd, existing.st_mode & kAdoptedModeBits) == 0;
}

// Removes what a failed attempt left, keeping errno: the failure's reason is what gets reported.
void RemoveAfterFailure(const std::filesystem::path& name) {
  const int error = errno;
  ::unlink(name.c_str());
  errno = error;
}

// Closes `file` and renames `temporary` over `target`; on failure the temporary goes and errno
// says why.
bool CloseAndRename(FileDescriptor& file, const std::filesystem::path& temporary,
                    const std::filesystem::path& target) {
  if (file.Close() && ::rename(temporary.c_str(), target.c_str()) == 0) {
    return true;
  }
  RemoveAfterFailure(temporary);
  return false;
}

std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// Gives the unnamed file `fd` the name `name`; fails with EEXIST when the name is taken.
bool LinkUnnamed(int fd, const std::filesystem::path& name) {
  return ::linkat(AT_FDCWD, DescriptorPath(fd).c_str(), AT_FDCWD, name.c_str(),
                  AT_SYMLINK_FOLLOW) == 0;
}

enum class Published { Yes, Failed, NotThisWay };

// The usual way: the content goes into an unnamed file in the target's folder, which is given the
// target's name when it is complete. A new file takes one operation on the folder instead of a
// create and a rename, which is what a batch writing hundreds of files into one folder waits on,
// and a program killed half-way leaves nothing behind. An existing target is replaced through a
// temporary name as ever. Where the file system or the kernel cannot do this, nothing has
// happened and the caller takes the named way.
Published PublishUnnamed(const std::filesystem::path& target, std::string_view content) {
  const std::filesystem::path folder = FolderOf(target);
  FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
  if (!file.valid()) {
    return Published::NotThisWay;
  }
  if (!WriteAll(file.get(), content)) {
    return Published::Failed;
  }
  if (LinkUnnamed(file.get(), target)) {
    if (file.Close()) {
      return Published::Yes;
    }
    RemoveAfterFailure(target);  // the name was free a moment ago: nothing of the user's is lost
    return Published::Failed;
  }
  if (errno != EEXIST) {
    return Published::NotThisWay;  // /proc not mounted, or links not allowed here
  }
  if (!AdoptExistingMode(file.get(), target)) {
    return Published::Failed;
  }
  std::optional<std::filesystem::path> temporary = UnderFreeTemporaryName(
      folder, [&file](const std::filesystem::path& name) { return LinkUnnamed(file.get(), name); });
  if (!temporary) {
    return Published::Failed;
  }
  return CloseAndRename(file, *temporary, target) ? Published::Yes : Published::Failed;
}

// The named way: a temporary file created beside the target and renamed over it.
bool PublishNamed(const std::filesystem::path& target, std::string_view content) {
  int fd = -1;
  std::optional<std::filesystem::path> temporary =
      UnderFreeTemporaryName(FolderOf(target), [&fd](const std::filesystem::path& name) {
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        return fd >= 0;
      });
  if (!temporary) {
    return false;
  }
  FileDescriptor file(fd);
  if (!WriteAll(file.get(), content) || !AdoptExistingMode(file.get(), target)) {
    RemoveAfterFailure(*temporary);
    return false;
  }
  return CloseAndRename(file, *temporary, target);
}

}  // namespace

bool WriteOutputFile(const std::filesystem::path& target, std::string_view content,
                     std::string_view gbkConsoleLine, MessageSink& sink, TemporaryFile temporary) {
  Published published =
      temporary == TemporaryFile::Unnamed ? PublishUnnamed(target, content) : Published::NotThisWay;
  if (published == Published::NotThisWay) {
    published = PublishNamed(target, content) ? Published::Yes : Published::Failed;
  }
  if (published == Published::Failed) {
    sink.ReportWriteFailure({target, std::string(gbkConsoleLine), std::strerror(errno)});
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> OutputPath(const std::filesystem::path& folder,
                                                std::string_view gbkStem,
                                                std::string_view extension,
                                                TextEncoding stemEncoding) {
  std::optional<std::string> stem =
      stemEncoding == TextEncoding::Utf8 ? Utf8ToFileName(gbkStem) : GbkToFileName(gbkStem);
  if (!stem) {
    return std::nullopt;
  }
  return folder / (*stem + std::string(extension));
}

bool WriteNamedOutput(const std::filesystem::path& folder, std::string_view gbkStem,
                      std::string_view extension, std::string_view content,
                      std::string_view gbkConsoleLine, MessageSink& sink,
                      TextEncoding stemEncoding) {
  std::optional<std::filesystem::path> target =
      OutputPath(folder, gbkStem, extension, stemEncoding);
  if (!target) {
    std::string shown =
        (stemEncoding == TextEncoding::Utf8 ? std::string(gbkStem) : GbkToLocale(gbkStem)) +
        std::string(extension);
    sink.ReportWriteFailure({folder / shown, std::string(gbkConsoleLine), std::strerror(EILSEQ)});
    return false;
  }
  return WriteOutputFile(*target, content, gbkConsoleLine, sink);
}

}  // namespace velbrin::platform
