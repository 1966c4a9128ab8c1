#pragma once
// Paths that are no regular file, for the tests of every place that reads a
// file the user named, and a watchdog that frees a read blocked on a named
// pipe so that such a test fails instead of never ending.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qb::test {

struct NonRegularPath {
  std::string path;
  std::string what;  // as the refusal names it: "a named pipe", ...
};

inline std::string MakeFifo(const std::filesystem::path& path) {
  ::mkfifo(path.c_str(), 0600);
  return path.string();
}

inline std::string MakeSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::close(fd);  // the socket's name stays in the folder
  return path.string();
}

// In folder (whose path is short): a named pipe "pipe<suffix>", a socket
// "socket<suffix>", a folder "folder<suffix>", a link to the pipe, and the
// device /dev/null (a device that ends; /dev/zero would never end, should the
// refusal fail). The first is the pipe.
inline std::vector<NonRegularPath> NonRegularPaths(const std::filesystem::path& folder,
                                             const std::string& suffix = "") {
  const std::string pipe = MakeFifo(folder / ("pipe" + suffix));
  const std::filesystem::path inner = folder / ("folder" + suffix);
  std::filesystem::create_directories(inner);
  const std::filesystem::path link = folder / ("pipe-link" + suffix);
  std::filesystem::create_symlink(pipe, link);
  return {{pipe, "a named pipe"},
          {MakeSocket(folder / ("socket" + suffix)), "a socket"},
          {inner.string(), "a folder"},
          {link.string(), "a named pipe"},
          {"/dev/null", "a device"}};
}

// Watches a named pipe while the test reads from some path on its own thread.
// A read that still waits after a long while is blocked on the pipe: the
// watchdog opens the pipe for writing and closes it, the read meets the end
// of the pipe and returns, and Blocked() tells the test to fail.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(std::string pipe, std::chrono::seconds patience = std::chrono::seconds(30))
      : pipe_(std::move(pipe)), thread_([this, patience] { Watch(patience); }) {}
  ~PipeWatchdog() { Stop(); }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // Ends the watch; true when a reader had to be freed.
  bool Blocked() {
    Stop();
    return blocked_;
  }

 private:
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void Watch(std::chrono::seconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, patience, [this] { return done_; })) return;
    // Opening for writing succeeds only while someone has it open for reading.
    while (!done_) {
      const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        blocked_ = true;
      }
      wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
    }
  }

  std::string pipe_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> blocked_{false};
  std::thread thread_;
};

}  // namespace qb::test
