#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace qb {
namespace {

// What the path names, as the messages say it; empty for Other.
const char* What(int kind) {
  switch (static_cast<NotRegularFile>(kind)) {
    case NotRegularFile::Folder: return "a folder";
    case NotRegularFile::Device: return "a device";
    case NotRegularFile::NamedPipe: return "a named pipe";
    case NotRegularFile::Socket: return "a socket";
    case NotRegularFile::Other: break;
  }
  return "";
}

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "not a regular file"; }
  std::string message(int kind) const override {
    const std::string what = What(kind);
    return what.empty() ? "Is not a regular file" : "Is " + what + ", not a regular file";
  }
};

std::error_code Refusal(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return NotRegularFile::Folder;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return NotRegularFile::Device;
  if (S_ISFIFO(mode)) return NotRegularFile::NamedPipe;
  if (S_ISSOCK(mode)) return NotRegularFile::Socket;
  return NotRegularFile::Other;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// "3.2 GB", "300.5 MB": sizes refused are many megabytes. Whole tenths in
// integers, so the point is a point under every desktop language.
std::string SizeText(std::uintmax_t size) {
  auto tenths = [size](std::uintmax_t unit, const char* name) {
    const std::uintmax_t t = (size + unit / 20) / (unit / 10);
    return std::to_string(t / 10) + "." + std::to_string(t % 10) + " " + name;
  };
  if (size >= 1000000000) return tenths(1000000000, "GB");
  if (size >= 1000000) return tenths(1000000, "MB");
  return std::to_string(size) + " bytes";
}

struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

}  // namespace

const std::error_category& NotRegularFileCategory() {
  static const Category category;
  return category;
}

std::error_code make_error_code(NotRegularFile kind) {
  return {static_cast<int>(kind), NotRegularFileCategory()};
}

std::error_code NotRegularFileAt(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? Refusal(st.st_mode) : std::error_code();
}

std::error_code ReadRegularFile(const std::string& path, std::string& bytes,
                                std::uintmax_t maxBytes) {
  bytes.clear();
  // A look before opening: opening a device can already act on it, and a
  // socket cannot be opened at all, which would hide what it is.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    if (std::error_code ec = Refusal(st.st_mode)) return ec;
  // What decides is the file opened: the name may have been given to a pipe
  // since. Not blocking, the open of a pipe returns at once.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastError();
  const Descriptor file{fd};
  if (::fstat(fd, &st) != 0) return LastError();
  if (std::error_code ec = Refusal(st.st_mode)) return ec;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return LastError();
  // A file far beyond what it can be is not read at all.
  if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return std::make_error_code(std::errc::file_too_large);
  try {
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        const std::error_code ec = LastError();
        bytes.clear();
        return ec;
      }
      // A file that grows while read, or one whose size the system does not
      // tell, is held to the same bound.
      if (static_cast<std::uintmax_t>(n) > maxBytes - bytes.size()) {
        bytes = std::string();
        return std::make_error_code(std::errc::file_too_large);
      }
      bytes.append(buffer, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    bytes = std::string();
    return std::make_error_code(std::errc::not_enough_memory);
  }
  return {};
}

std::string NotEnoughMemoryText(const std::string& path) {
  return "There is not enough memory to read " + path + ".";
}

std::string FileReadFailureText(const std::string& path, std::error_code ec,
                                std::string_view what) {
  if (ec == std::errc::not_enough_memory) return NotEnoughMemoryText(path);
  if (ec == std::errc::file_too_large) {
    // The size as it stands now; a file that grew while read may tell none.
    struct stat st {};
    const std::string tooLarge = "too large to be " + std::string(what) + ".";
    if (::stat(path.c_str(), &st) == 0 && st.st_size > 0)
      return path + " holds " + SizeText(static_cast<std::uintmax_t>(st.st_size)) + ", " + tooLarge;
    return path + " is " + tooLarge;
  }
  if (ec.category() != NotRegularFileCategory()) return ec.message();
  const std::string kind = What(ec.value());
  return path + (kind.empty() ? " is not a regular file." : " is " + kind + ", not a regular file.");
}

}  // namespace qb
