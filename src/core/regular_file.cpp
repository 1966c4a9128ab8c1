#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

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

std::error_code ReadRegularFile(const std::string& path, std::string& bytes) {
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
      bytes.append(buffer, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    bytes = std::string();
    return std::make_error_code(std::errc::not_enough_memory);
  }
  return {};
}

std::string FileReadFailureText(const std::string& path, std::error_code ec) {
  if (ec.category() != NotRegularFileCategory()) return ec.message();
  const std::string what = What(ec.value());
  return path + (what.empty() ? " is not a regular file." : " is " + what + ", not a regular file.");
}

}  // namespace qb
