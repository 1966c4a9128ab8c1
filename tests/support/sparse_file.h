#pragma once
// A file of the given size that takes no room on the disk: its bytes are a
// hole, read as zeros. For the tests of files far too large to be read.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace qb::test {

inline constexpr std::uintmax_t kThreeGigabytes = std::uintmax_t{3} << 30;

inline std::string MakeSparseFile(const std::filesystem::path& path,
                                  std::uintmax_t size = kThreeGigabytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    (void)::ftruncate(fd, static_cast<off_t>(size));
    ::close(fd);
  }
  return path.string();
}

}  // namespace qb::test
