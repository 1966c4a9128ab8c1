#include "core/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>

namespace qb {
namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Temporary files are "." + the target's name + "." + the writer's part +
// ".tmp", hidden beside it. The writer's part is "qb" + where the writer ran +
// "-" + its process number + "-" + a number of that process's own: the mark
// tells this program's files from a user's, and the place tells whether the
// process number means anything here.
constexpr std::string_view kMark = "qb";
constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kPlaceDigits = 12;

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

std::string FirstLine(const char* path) {
  std::string line;
  if (std::FILE* f = std::fopen(path, "r")) {
    char buf[128];
    if (std::fgets(buf, sizeof buf, f)) line = buf;
    std::fclose(f);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// This boot of this machine (the boot id is new at every start, and differs
// between machines) and this namespace of process numbers (a container has
// its own); the host name tells apart machines cloned after their start.
// Where they cannot be told, a place of this process alone: its temporaries
// are then never taken for another's, nor another's for its own.
std::string ComputePlace() {
  const std::string boot = FirstLine("/proc/sys/kernel/random/boot_id");
  struct stat ns {};
  struct utsname host {};
  uint64_t place = 0;
  if (boot.size() >= 16 && ::stat("/proc/self/ns/pid", &ns) == 0 && ::uname(&host) == 0) {
    place = Fnv1a(boot + '\n' + std::to_string(ns.st_dev) + ':' + std::to_string(ns.st_ino) + '\n' +
                  host.nodename);
  } else {
    std::random_device random;
    place = (static_cast<uint64_t>(random()) << 32) ^ random();
  }
  char digits[kPlaceDigits + 1];
  std::snprintf(digits, sizeof digits, "%012llx",
                static_cast<unsigned long long>((place ^ (place >> 48)) & 0xFFFFFFFFFFFFull));
  return digits;
}

// The longest name the target's folder takes.
size_t NameMax(const fs::path& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return max > 0 && max < 255 ? static_cast<size_t>(max) : 255;
}

// A name no other write uses: the number is this process's own and never
// repeats. A long target name is cut, at a whole UTF-8 character, so that the
// temporary's name stays within what the folder takes.
std::string TemporaryName(const fs::path& target, size_t nameMax) {
  static std::atomic<unsigned long long> counter{0};
  char number[24];
  std::snprintf(number, sizeof number, "%llx", counter++);
  const std::string writer = "." + std::string(kMark) + WriterPlace() + "-" +
                             std::to_string(getpid()) + "-" + number + std::string(kSuffix);
  std::string name = target.filename().string();
  const size_t room = nameMax > writer.size() + 2 ? nameMax - writer.size() - 1 : 1;
  if (name.size() > room) {
    size_t cut = room;
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return "." + name + writer;
}

// The temporaries this program is writing now, by name (the names are unique
// in the program): a clearing of their folder, as the backup's while the
// pool's new file waits to be moved in, leaves them.
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& LiveTemporaries() {
  static std::set<std::string> names;
  return names;
}
void Track(const fs::path& temp) {
  std::lock_guard lock(LiveMutex());
  LiveTemporaries().insert(temp.filename().string());
}
void Untrack(const fs::path& temp) {
  std::lock_guard lock(LiveMutex());
  LiveTemporaries().erase(temp.filename().string());
}
bool IsTracked(const std::string& name) {
  std::lock_guard lock(LiveMutex());
  return LiveTemporaries().count(name) != 0;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A process number as this program writes it: decimal, no leading zero.
long ProcessNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  long pid = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Who wrote a temporary, from the writer's part of its name.
struct Writer {
  enum Kind {
    None,    // not a name of ours
    Marked,  // this program's, with where it ran
    Older,   // an older kind: a process number, or hex digits alone
  } kind = None;
  long pid = 0;  // 0 for the oldest kind, which tells none
  std::string_view place;
};

Writer WriterOf(std::string_view part) {
  Writer w;
  if (part.substr(0, kMark.size()) == kMark) {
    // place "-" process "-" number
    part.remove_prefix(kMark.size());
    const size_t dash = part.find('-', kPlaceDigits);
    if (dash != kPlaceDigits) return w;
    const size_t second = part.find('-', dash + 1);
    if (second == std::string_view::npos) return w;
    const std::string_view number = part.substr(second + 1);
    if (number.empty() || number.size() > 16 || !std::all_of(number.begin(), number.end(), IsHex) ||
        !std::all_of(part.begin(), part.begin() + kPlaceDigits, IsHex))
      return w;
    w.pid = ProcessNumber(part.substr(dash + 1, second - dash - 1));
    if (w.pid == 0) return w;
    w.place = part.substr(0, kPlaceDigits);
    w.kind = Writer::Marked;
    return w;
  }
  // The older kinds: process "-" hex digits, or hex digits alone.
  if (part.empty()) return w;
  const size_t dash = part.find('-');
  for (size_t i = 0; i < part.size(); ++i)
    if (i != dash && !IsHex(part[i])) return w;
  if (dash != std::string_view::npos) {
    if (dash == 0 || dash + 1 == part.size()) return w;
    for (size_t i = 0; i < dash; ++i) {
      if (!IsDigit(part[i]) || w.pid > 100000000) return w;
      w.pid = w.pid * 10 + (part[i] - '0');
    }
    if (w.pid == 0) return w;
  }
  w.kind = Writer::Older;
  return w;
}

// A file nobody can write to: its mode gives no one the right, or this user
// has none. The mode counts also for a user whom the system lets write anyway.
bool IsReadOnlyFile(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

// Whether /proc shows the processes by the numbers this process knows them
// by: a /proc of another namespace would tell of another process.
bool ProcShowsOurNumbers() {
  char self[32] = {};
  const ssize_t n = ::readlink("/proc/self", self, sizeof self - 1);
  return n > 0 && std::string_view(self, static_cast<size_t>(n)) == std::to_string(getpid());
}

// Seconds since the epoch at which process pid started, from /proc; false
// where it cannot be told. A zombie has ended: it writes nothing any more.
bool ProcessStart(long pid, double& started, bool& ended) {
  if (!ProcShowsOurNumbers()) return false;
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return false;
  char buf[1024];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // The name in parentheses may hold blanks: the fields follow its last ")".
  const char* p = std::strrchr(buf, ')');
  if (!p) return false;
  char state = 0;
  unsigned long long startTicks = 0;
  // state, then fields 4 to 21 skipped, then the start time (field 22).
  if (std::sscanf(p + 1, " %c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s "
                         "%*s %*s %llu",
                  &state, &startTicks) != 2)
    return false;
  ended = state == 'Z' || state == 'X';
  std::FILE* st = std::fopen("/proc/stat", "r");
  if (!st) return false;
  unsigned long long boot = 0;
  char line[256];
  while (std::fgets(line, sizeof line, st))
    if (std::sscanf(line, "btime %llu", &boot) == 1) break;
  std::fclose(st);
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (boot == 0 || ticks <= 0) return false;
  started = static_cast<double>(boot) + static_cast<double>(startTicks) / ticks;
  return true;
}

// Whether the process that named a temporary file may still be writing it.
// A process of that number that began after the file was last changed is
// another one that was given the same number; one that has ended but not yet
// been waited for writes nothing either.
bool WriterMayBeRunning(long pid, const fs::path& file) {
  if (pid <= 0) return false;
  if (pid == getpid()) return IsTracked(file.filename().string());
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  double started = 0;
  bool ended = false;
  if (!ProcessStart(pid, started, ended)) return true;
  if (ended) return false;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  // The change time, not the modification time: a backup's temporary is a
  // link to the old pool and keeps its modification time, but making the
  // link changes the inode. A start time read from /proc is never later
  // than the true one; a second is left for the boot time's rounding.
  return started <= static_cast<double>(st.st_ctime) + 1;
}

std::error_code WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

void LetOversizedWritesFail() {
  struct sigaction now {};
  if (::sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

fs::path FileBehind(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(target, ec)) return target;
  // Link by link, so that a link to a file not there yet names that file, as
  // writing through the link would make it. A loop has no file behind it.
  fs::path file = target;
  for (int depth = 0; depth < 40 && fs::is_symlink(file, ec); ++depth) {
    const fs::path next = fs::read_symlink(file, ec);
    if (ec || next.empty()) return target;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  if (fs::is_symlink(file, ec)) return target;
  fs::path real = fs::weakly_canonical(file, ec);
  return ec ? file : real;
}

std::string WriterPlace() {
  // Worked out once in each process: a child made by fork may run in
  // another namespace.
  static std::mutex m;
  static pid_t forProcess = 0;
  static std::string place;
  std::lock_guard lock(m);
  if (forProcess != getpid()) {
    place = ComputePlace();
    forProcess = getpid();
  }
  return place;
}

void RemoveStaleTemporaryFiles(const fs::path& target) {
  const fs::path folder = FolderOf(target);
  const std::string own = target.filename().string();
  const std::string here = WriterPlace();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // "." + the name written + "." + the writer + ".tmp"; the writer's part
    // holds no dot.
    const std::string name = it->path().filename().string();
    if (name.size() <= 1 + kSuffix.size() || name[0] != '.' ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
      continue;
    const std::string_view middle =
        std::string_view(name).substr(1, name.size() - 1 - kSuffix.size());
    const size_t dot = middle.rfind('.');
    if (dot == std::string_view::npos || dot == 0) continue;
    const Writer writer = WriterOf(middle.substr(dot + 1));
    switch (writer.kind) {
      case Writer::None:
        continue;
      case Writer::Marked:
        // A process number means something only where it was given.
        if (writer.place != here) continue;
        break;
      case Writer::Older:
        // These names carry no mark: a user's file may look the same. Only
        // the target's own are taken for ours, as they always were.
        if (middle.substr(0, dot) != own) continue;
        break;
    }
    // A write of this or another running program may still be going on.
    if (WriterMayBeRunning(writer.pid, it->path())) continue;
    std::error_code ignored;
    if (fs::is_regular_file(it->symlink_status(ignored))) fs::remove(it->path(), ignored);
  }
}

std::error_code WriteFileBeside(const fs::path& target, std::string_view bytes,
                                fs::path& written) {
  if (IsReadOnlyFile(target)) return std::make_error_code(std::errc::permission_denied);
  LetOversizedWritesFail();
  RemoveStaleTemporaryFiles(target);
  const fs::path folder = FolderOf(target);
  const size_t nameMax = NameMax(folder);
  int fd = -1;
  fs::path temp;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / TemporaryName(target, nameMax);
    Track(temp);  // before it exists: no clearing elsewhere takes it
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int err = errno;
      Untrack(temp);
      if (err != EEXIST) return std::error_code(err, std::generic_category());
    }
  }
  if (fd < 0) return std::make_error_code(std::errc::file_exists);

  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    (void)::fchmod(fd, old.st_mode & 07777);

  std::error_code ec = WriteAll(fd, bytes);
  if (!ec && ::fsync(fd) != 0) ec = LastError();
  if (::close(fd) != 0 && !ec) ec = LastError();
  if (ec) {
    DropWritten(temp);
    return ec;
  }
  written = temp;
  return {};
}

void DropWritten(const fs::path& written) {
  ::unlink(written.c_str());
  Untrack(written);
}

std::error_code LinkBeside(const fs::path& existing, const fs::path& target) {
  if (IsReadOnlyFile(target)) return std::make_error_code(std::errc::permission_denied);
  RemoveStaleTemporaryFiles(target);
  const fs::path folder = FolderOf(target);
  const size_t nameMax = NameMax(folder);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const fs::path temp = folder / TemporaryName(target, nameMax);
    Track(temp);
    if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return MoveOver(temp, target);
    const int err = errno;
    Untrack(temp);
    if (err != EEXIST) return std::error_code(err, std::generic_category());
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code MoveOver(const fs::path& written, const fs::path& target) {
  std::error_code ec;
  fs::rename(written, target, ec);
  if (ec) {
    DropWritten(written);
    return ec;
  }
  Untrack(written);
  // A rename between two names of one file (a backup that is still a link
  // of the pool) does nothing and succeeds: the written name is left over.
  // Names that differ cannot be one entry of a folder, only two of a file.
  struct stat from {}, to {};
  if (written.filename() != target.filename() && ::lstat(written.c_str(), &from) == 0 &&
      ::lstat(target.c_str(), &to) == 0 && from.st_dev == to.st_dev && from.st_ino == to.st_ino)
    ::unlink(written.c_str());
  return {};
}

std::error_code ReplaceFileContents(const fs::path& target, std::string_view bytes) {
  const fs::path file = FileBehind(target);
  fs::path written;
  if (std::error_code ec = WriteFileBeside(file, bytes, written)) return ec;
  return MoveOver(written, file);
}

std::string CannotWriteText(const std::string& file, const std::error_code& reason) {
  return "The file " + file + " cannot be written: " + reason.message();
}

}  // namespace qb
