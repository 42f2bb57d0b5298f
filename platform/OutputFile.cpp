#include "platform/OutputFile.h"

#include "platform/TextEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace velbrin::platform {
namespace {

constexpr mode_t kDefaultFileMode = 0666;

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

// mkstemp creates 0600. A replaced file keeps the permissions its user gave it; a new one gets
// those any newly created file gets.
mode_t OutputMode(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  return kDefaultFileMode & ~mask;
}

// A short fixed stem, so that a target name near the file system's limit still gets a temporary.
std::string TemporaryTemplate(const std::filesystem::path& target) {
  constexpr std::string_view kStem = ".velbrin.XXXXXX";
  std::filesystem::path folder = target.parent_path();
  return (folder.empty() ? std::filesystem::path(kStem) : folder / kStem).string();
}

}  // namespace

bool WriteOutputFile(const std::filesystem::path& target, std::string_view content,
                     std::string_view gbkConsoleLine, MessageSink& sink) {
  std::string name = TemporaryTemplate(target);  // mkstemp fills in the X's

  auto fail = [&](int error) {
    sink.ReportWriteFailure({target, std::string(gbkConsoleLine), std::strerror(error)});
    return false;
  };

  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    return fail(errno);
  }
  bool ok = WriteAll(fd, content) && ::fchmod(fd, OutputMode(target)) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(name.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(name.c_str());
    return fail(error);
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
