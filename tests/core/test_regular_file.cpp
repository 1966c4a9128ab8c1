/*
 * Tests ReadRegularFile and FileReadFailureText. Only a regular file, reached directly or through
 * a link, is read, and read whole. Every other kind of path is refused in NotRegularFileCategory
 * with a message naming what the path is. An optional byte bound is checked from the reported size
 * and again while reading. A memory shortage comes back as not_enough_memory. On every failure the
 * output string is left empty, and errors outside these cases keep the system's own text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/pool_file_test_support.h"
#include "core/regular_file.h"
#include "support/allocation_limit.h"
#include "support/non_regular_paths.h"
#include "support/sparse_file.h"

namespace qb {
namespace {

using qb::testing::PutFile;
using qb::testing::TempFolder;

TEST(RegularFile, OnlyARegularFileIsReadAndARefusalNamesWhatThePathIs) {
  TempFolder dir;
  const auto specials = test::NonRegularPaths(dir.path());
  // bytes starts non-empty each round, to show that a refusal clears it.
  for (const test::NonRegularPath& p : specials) {
    std::string bytes = "left from before";
    test::PipeWatchdog watchdog(specials.front().path);
    const std::error_code ec = ReadRegularFile(p.path, bytes);
    ASSERT_FALSE(watchdog.Blocked()) << p.path << " kept the read waiting";
    EXPECT_EQ(ec.category(), NotRegularFileCategory()) << p.path << ": " << ec.message();
    EXPECT_EQ(FileReadFailureText(p.path, ec), p.path + " is " + p.what + ", not a regular file.");
    EXPECT_EQ(bytes, "");
  }
  std::string bytes;
  // A folder gets its own reason in the same category.
  EXPECT_EQ(ReadRegularFile(dir.path().string(), bytes).message(), "Is a folder, not a regular file");
}

TEST(RegularFile, AFileIsReadWholeAlsoThroughALink) {
  TempFolder dir;
  // 200000 bytes, with a NUL first and a newline last, show that the whole content comes back,
  // embedded NULs included.
  std::string big(200000, 'x');
  big[0] = '\0';
  big.back() = '\n';
  PutFile(dir / "pool.qbp", big);
  std::filesystem::create_symlink(dir / "pool.qbp", dir / "link.qbp");
  PutFile(dir / "empty.qbp", "");
  for (const char* name : {"pool.qbp", "link.qbp"}) {
    std::string bytes;
    EXPECT_FALSE(ReadRegularFile((dir / name).string(), bytes)) << name;
    EXPECT_EQ(bytes, big) << name;
  }
  std::string bytes = "left from before";
  // An empty file reads successfully as an empty string and clears what bytes held before.
  EXPECT_FALSE(ReadRegularFile((dir / "empty.qbp").string(), bytes));
  EXPECT_EQ(bytes, "");
}

TEST(RegularFile, AnyOtherFailureIsTheSystemsOwn) {
  TempFolder dir;
  std::filesystem::create_symlink(dir / "gone.qbp", dir / "dangling.qbp");
  // A missing file, a dangling link and a missing parent folder all give ENOENT, and the text is
  // the system's message alone, without the path.
  for (const char* name : {"missing.qbp", "dangling.qbp", "missing/pool.qbp"}) {
    std::string bytes;
    const std::error_code ec = ReadRegularFile((dir / name).string(), bytes);
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory) << name;
    EXPECT_EQ(FileReadFailureText(name, ec), "No such file or directory");
  }
}

// A file far larger than any of its kind is refused from its size, before a
// byte is read; so is one that passes the bound while it is read.
TEST(RegularFile, AFileBeyondItsBoundIsRefusedUnread) {
  TempFolder dir;
  const std::string huge = test::MakeSparseFile(dir / "huge.qbp");
  std::string bytes = "left from before";
  // 64 << 20 is 67108864 bytes. Reached staying false shows the refusal came from the size, with
  // no buffer allocated.
  test::AllocationLimit limit(64 << 20);  // a machine that could not hold it
  std::error_code ec = ReadRegularFile(huge, bytes, kMaxPoolFileBytes);
  EXPECT_FALSE(limit.Reached());
  limit.Lift();
  EXPECT_EQ(ec, std::errc::file_too_large);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(FileReadFailureText(huge, ec, "a pool file"),
            huge + " holds 3.2 GB, too large to be a pool file.");

  const std::string small = (dir / "small.txt").string();
  PutFile(small, std::string(100, 'x'));
  // The bound is inclusive: 100 bytes pass a bound of 100 and fail a bound of 99.
  EXPECT_FALSE(ReadRegularFile(small, bytes, 100));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_EQ(ReadRegularFile(small, bytes, 99), std::errc::file_too_large);
  EXPECT_EQ(bytes, "");

  // The system tells no size for this one: the bound holds as it is read.
  const std::string status = "/proc/self/status";
  ec = ReadRegularFile(status, bytes, 16);
  EXPECT_EQ(ec, std::errc::file_too_large);
  EXPECT_EQ(bytes, "");
  // With no size known, the message leaves out the amount.
  EXPECT_EQ(FileReadFailureText(status, ec, "a pool file"),
            status + " is too large to be a pool file.");
  EXPECT_FALSE(ReadRegularFile(status, bytes));
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

TEST(RegularFile, AShortageOfMemorySaysSo) {
  TempFolder dir;
  const std::string path = (dir / "pool.qbp").string();
  PutFile(path, std::string(100000, 'x'));
  std::string bytes;
  // An allocation limit of 50000 bytes is below the 100000-byte file, so the buffer cannot be
  // made.
  test::AllocationLimit limit(50000);
  const std::error_code ec = ReadRegularFile(path, bytes);
  EXPECT_TRUE(limit.Reached());
  EXPECT_EQ(ec, std::errc::not_enough_memory);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(FileReadFailureText(path, ec), "There is not enough memory to read " + path + ".");
}

}  // namespace
}  // namespace qb
