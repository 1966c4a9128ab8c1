#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_replace.h"

namespace qb {
namespace {
namespace fs = std::filesystem;

class TemporaryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qb_replace_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    if (writer > 0) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Put(const std::string& name) { std::ofstream(dir / name) << "half a file"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Another program, begun before the files it writes.
  pid_t StartWriter() {
    writer = fork();
    if (writer == 0) {
      pause();
      _exit(0);
    }
    return writer;
  }
  fs::path dir;
  pid_t writer = 0;
};

// A killed writer's temporary stays until something is written in its
// folder, whatever file it was for; what a running writer or another
// program keeps there stays.
TEST_F(TemporaryFiles, AWriteInAFolderClearsEveryDeadWritersTemporaryThereAndNothingElse) {
  const std::string live = std::to_string(StartWriter());
  ASSERT_GT(writer, 0);
  const std::vector<std::string> gone = {
      ".Office.qbp.99999999-1a2b.tmp",            // the file written: a killed save
      ".standings.txt.99999999-ff.tmp",           // a killed report file
      ".Big report.pdf.99999999-3c.tmp",          // a killed print, blanks in its name
      ".Office.qbp.bkp.v2.99999999-1.tmp",        // dots in the name written
      "." + std::string("report.pdf.") + std::to_string(getpid()) + "-7.tmp",  // ours, long done
  };
  const std::vector<std::string> kept = {
      ".standings.txt." + live + "-1.tmp",  // being written by a running program
      ".Office.bkp.1-ff.tmp",               // its writer began before it: may be running
      ".notes.3e81a2c0.tmp",                // the older kind of name, not of the file written
      ".notes.tmp",                         // none of ours:
      ".x.99999999.tmp",
      ".x.99999999-.tmp",
      ".x.-1a.tmp",
      ".x.99999999-1g.tmp",
      ".x.12a-1.tmp",
      "..99999999-1.tmp",
      "x.99999999-1.tmp",
      ".x.99999999-1.tmp.bak",
      ".x.99999999-1.TMP",
      "Office.qbp",
  };
  for (const auto& name : gone) Put(name);
  for (const auto& name : kept) Put(name);
  fs::create_directory(dir / ".folder.99999999-1.tmp");  // a folder is never ours
  fs::create_symlink(dir / "Office.qbp", dir / ".link.99999999-1.tmp");

  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "a whole pool"));

  std::vector<std::string> left = kept;
  left.push_back(".folder.99999999-1.tmp");
  left.push_back(".link.99999999-1.tmp");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(), left);
}

// A save writes the pool beside it, then the backup in the same folder; the
// backup's clearing must leave the pool's temporary, still to be moved in.
TEST_F(TemporaryFiles, ThisProgramsOwnTemporaryOfAWriteStillGoingOnStays) {
  fs::path written;
  ASSERT_FALSE(WriteFileBeside(dir / "Office.qbp", "the new pool", written));
  ASSERT_FALSE(ReplaceFileContents(dir / "Office.bkp", "the old pool"));
  ASSERT_TRUE(fs::exists(written));
  ASSERT_FALSE(MoveOver(written, dir / "Office.qbp"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));

  // One given up is no longer kept for its writer.
  ASSERT_FALSE(WriteFileBeside(dir / "report.pdf", "", written));
  const std::string name = written.filename().string();
  DropWritten(written);
  EXPECT_FALSE(fs::exists(written));
  Put(name);  // as if the removal had failed
  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "again"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
}

}  // namespace
}  // namespace qb
