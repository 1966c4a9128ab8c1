#include <gtest/gtest.h>

#include <filesystem>

#include "core/pool_file_test_support.h"
#include "core/regular_file.h"
#include "support/non_regular_paths.h"

namespace qb {
namespace {

using qb::testing::PutFile;
using qb::testing::TempFolder;

TEST(RegularFile, OnlyARegularFileIsReadAndARefusalNamesWhatThePathIs) {
  TempFolder dir;
  const auto specials = test::NonRegularPaths(dir.path());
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
  EXPECT_EQ(ReadRegularFile(dir.path().string(), bytes).message(), "Is a folder, not a regular file");
}

TEST(RegularFile, AFileIsReadWholeAlsoThroughALink) {
  TempFolder dir;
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
  EXPECT_FALSE(ReadRegularFile((dir / "empty.qbp").string(), bytes));
  EXPECT_EQ(bytes, "");
}

TEST(RegularFile, AnyOtherFailureIsTheSystemsOwn) {
  TempFolder dir;
  std::filesystem::create_symlink(dir / "gone.qbp", dir / "dangling.qbp");
  for (const char* name : {"missing.qbp", "dangling.qbp", "missing/pool.qbp"}) {
    std::string bytes;
    const std::error_code ec = ReadRegularFile((dir / name).string(), bytes);
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory) << name;
    EXPECT_EQ(FileReadFailureText(name, ec), "No such file or directory");
  }
}

}  // namespace
}  // namespace qb
