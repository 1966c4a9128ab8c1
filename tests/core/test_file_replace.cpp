#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_replace.h"

namespace qb {
namespace {
namespace fs = std::filesystem;

// The name this program gives a temporary of file: its mark "qb", where its
// writer ran, the writer's process number and a number of that writer's own.
std::string Temporary(const std::string& file, const std::string& place, long pid,
                      const std::string& number = "1") {
  return "." + file + ".qb" + place + "-" + std::to_string(pid) + "-" + number + ".tmp";
}
// Another machine, or another namespace of process numbers on this one.
const std::string kElsewhere = "0123456789ab";
constexpr long kNoProcess = 99999999;  // beyond any process number

class TemporaryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qb_replace_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    here = WriterPlace();
    ASSERT_EQ(here.size(), kElsewhere.size());
    ASSERT_NE(here, kElsewhere);
  }
  void TearDown() override {
    if (writer > 0) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Put(const std::string& name, const std::string& bytes = "half a file") {
    std::ofstream(dir / name) << bytes;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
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
  std::string here;
  pid_t writer = 0;
};

// A write clears, in its folder, the temporaries that writers of this program
// that ran here and have ended left, whatever file they were for, and the
// older kinds of name of its own file only. Nothing else is touched: not a
// user's file that looks like a temporary, not one of a writer still going
// on, not one whose writer ran elsewhere, which may still move it in.
TEST_F(TemporaryFiles, AWriteRemovesOnlyTheTemporariesOfEndedWritersThatRanHere) {
  const long live = StartWriter();
  ASSERT_GT(live, 0);
  const std::vector<std::string> gone = {
      Temporary("standings.txt", here, kNoProcess),         // another file's, writer ended
      Temporary("Big report.pdf", here, kNoProcess, "3c"),  // blanks in the name written
      Temporary("Office.qbp.bkp.v2", here, kNoProcess, "ff0123456"),  // dots in it
      Temporary("report.pdf", here, getpid(), "7"),                   // of this program, long done
      Temporary("Office.qbp", here, kNoProcess),                      // the file written's own
      ".Office.qbp.99999999-1a2b.tmp",  // the file written's, an older kind of name
      ".Office.qbp.3e81a2c0.tmp",       // the oldest kind
  };
  const std::string away = Temporary("Shared.qbp", kElsewhere, kNoProcess);
  const std::vector<std::string> kept = {
      away,                                              // its writer ran elsewhere
      Temporary("Office.qbp", kElsewhere, getpid()),     // elsewhere, whatever its number
      Temporary("standings.txt", here, live),            // its writer is running
      Temporary("Office.bkp", here, 1),                  // its writer began before it
      ".Office.qbp." + std::to_string(live) + "-1.tmp",  // the file's own, writer running
      ".thesis.odt.31999-1a.tmp",                        // a user's files, as the older kinds:
      ".thesis.odt.99999999-1a.tmp",
      ".notes.3e81a2c0.tmp",
      // and names that are none of ours:
      ".x.qb" + here + "-99999999.tmp",
      ".x.qb" + here + "-99999999-1g.tmp",
      ".x.qb" + here + "-0-1.tmp",
      ".x.qb" + here + "-099999999-1.tmp",
      ".x.qb" + here + "-99999999-1-1.tmp",
      ".x.qb" + here.substr(1) + "-99999999-1.tmp",
      ".x.qb" + here + "0-99999999-1.tmp",
      ".x.QB" + here + "-99999999-1.tmp",
      ".qb" + here + "-99999999-1.tmp",
      "x.qb" + here + "-99999999-1.tmp",
      ".x.qb" + here + "-99999999-1.tmp.bak",
      ".notes.tmp",
      ".x.99999999.tmp",
      ".x.99999999-.tmp",
      ".x.-1a.tmp",
      ".x.12a-1.tmp",
      "..99999999-1.tmp",
      "Office.qbp",
  };
  for (const auto& name : gone) Put(name);
  for (const auto& name : kept) Put(name);
  Put(away, "their pool");
  const std::string folder = Temporary("folder", here, kNoProcess);
  const std::string link = Temporary("link", here, kNoProcess);
  fs::create_directory(dir / folder);  // a folder is never ours
  fs::create_symlink(dir / "Office.qbp", dir / link);

  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "a whole pool"));

  std::vector<std::string> left = kept;
  left.push_back(folder);
  left.push_back(link);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(), left);
  // The writer elsewhere moves its file in after all.
  ASSERT_FALSE(MoveOver(dir / away, dir / "Shared.qbp"));
  EXPECT_EQ(Bytes("Shared.qbp"), "their pool");
}

// A save writes the pool beside it, then the backup in the same folder; the
// backup's clearing must leave the pool's temporary, still to be moved in.
// Writes going on at once never share a name.
TEST_F(TemporaryFiles, ThisProgramsOwnTemporaryOfAWriteStillGoingOnStays) {
  fs::path written;
  ASSERT_FALSE(WriteFileBeside(dir / "Office.qbp", "the new pool", written));
  ASSERT_FALSE(ReplaceFileContents(dir / "Office.bkp", "the old pool"));
  ASSERT_TRUE(fs::exists(written));
  ASSERT_FALSE(MoveOver(written, dir / "Office.qbp"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));

  std::vector<fs::path> going;
  for (int i = 0; i < 64; ++i) {
    ASSERT_FALSE(WriteFileBeside(dir / "report.txt", std::to_string(i), written));
    going.push_back(written);
  }
  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "again"));
  for (size_t i = 0; i < going.size(); ++i) {
    std::ifstream in(going[i]);
    std::string bytes;
    in >> bytes;
    EXPECT_EQ(bytes, std::to_string(i)) << going[i];
    DropWritten(going[i]);
  }

  // One given up is no longer kept for its writer.
  ASSERT_FALSE(WriteFileBeside(dir / "report.pdf", "", written));
  const std::string name = written.filename().string();
  DropWritten(written);
  EXPECT_FALSE(fs::exists(written));
  Put(name);  // as if the removal had failed
  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "again"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Office.bkp", "Office.qbp"}));
}

// A file whose name is as long as a name may be is written as any other: its
// temporary's name is cut to fit, at a whole character, and is cleared when
// its writer ends like any other.
TEST_F(TemporaryFiles, AFileWithTheLongestNameIsWrittenAndItsTemporaryCleared) {
  std::string name;
  while (name.size() + 2 < 251) name += "\xC3\xA9";  // é
  name += "x.qbp";
  ASSERT_EQ(name.size(), 255u);
  const std::string beside = std::string(251, 'n') + ".qbp";
  Put(beside, "a neighbour");
  fs::path written;
  ASSERT_FALSE(WriteFileBeside(dir / name, "a pool", written));
  const std::string temp = written.filename().string();
  EXPECT_LE(temp.size(), 255u);
  EXPECT_EQ(temp.compare(0, 3, ".\xC3\xA9"), 0) << temp;
  EXPECT_EQ(temp.find(name.substr(0, 150)), 1u) << temp;
  const size_t mark = temp.rfind(".qb");
  ASSERT_NE(mark, std::string::npos);
  for (size_t i = 1; i < mark; i += 2) EXPECT_EQ(temp.substr(i, 2), "\xC3\xA9") << i;
  ASSERT_FALSE(MoveOver(written, dir / name));
  EXPECT_EQ(Bytes(name), "a pool");

  // A killed write of it is cleared by the next write in the folder.
  std::string killed = temp.substr(0, temp.find('-') + 1) + std::to_string(kNoProcess) + "-1.tmp";
  while (killed.size() > 255) killed.erase(1, 2);
  Put(killed);
  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "a pool"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Office.qbp", beside, name}));
}

// Reads one line a process beside the test sends; empty when it ended.
std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void Send(int fd, const std::string& line) {
  const std::string text = line + "\n";
  (void)!::write(fd, text.data(), text.size());
}

// A process number that no process has here, high enough that none gets it
// soon; 0 when there is none.
pid_t FreeProcessNumber() {
  long max = 32768;
  if (std::FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
    if (std::fscanf(f, "%ld", &max) != 1) max = 32768;
    std::fclose(f);
  }
  for (long pid = max - 1; pid > max / 2; --pid)
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return static_cast<pid_t>(pid);
  return 0;
}

// In a namespace of process numbers of its own, as a second copy of the
// program in a container runs, with its own /proc, a writer writes Shared.qbp
// beside the target, tells its temporary's name, waits for the test's word
// and moves the temporary in. It runs as the given number there, one that no
// process has outside. Says "refused: <why>" where no such namespace can be
// made.
[[noreturn]] void WriteFromAnotherNamespace(const fs::path& dir, pid_t number, int say, int hear) {
  if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) {
    Send(say, std::string("refused: unshare: ") + std::strerror(errno));
    _exit(0);
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    Send(say, std::string("refused: mount: ") + std::strerror(errno));
    _exit(0);
  }
  const pid_t init = fork();  // the first process of the new namespace
  if (init == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // none outlives a test that gave up
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
      Send(say, std::string("refused: mount /proc: ") + std::strerror(errno));
      _exit(0);
    }
    if (std::FILE* last = std::fopen("/proc/sys/kernel/ns_last_pid", "w")) {
      std::fprintf(last, "%d", static_cast<int>(number) - 1);
      std::fclose(last);
    }
    const pid_t w = fork();
    if (w == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      fs::path written;
      if (std::error_code ec = WriteFileBeside(dir / "Shared.qbp", "their pool", written)) {
        Send(say, "failed: " + ec.message());
        _exit(1);
      }
      Send(say, written.filename().string());
      char word = 0;
      if (::read(hear, &word, 1) != 1 || word != 'g') _exit(2);
      const std::error_code ec = MoveOver(written, dir / "Shared.qbp");
      Send(say, ec ? "failed: " + ec.message() : "moved");
      _exit(ec ? 1 : 0);
    }
    int status = 0;
    ::waitpid(w, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
  }
  int status = 0;
  ::waitpid(init, &status, 0);
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
}

struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() { (void)!::pipe2(fd, O_CLOEXEC); }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  void Close(int end) {
    ::close(fd[end]);
    fd[end] = -1;
  }
};

// A second copy of the program, in another namespace of process numbers,
// writes into the same folder: its temporary waits there while a write of
// this one clears the folder, and its save then succeeds.
TEST_F(TemporaryFiles, AWriterInAnotherNamespaceOfProcessNumbersFinishesItsSave) {
  const pid_t number = FreeProcessNumber();
  ASSERT_GT(number, 0);
  Pipe toTest, toWriter;
  writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::close(toTest.fd[0]);
    ::close(toWriter.fd[1]);
    WriteFromAnotherNamespace(dir, number, toTest.fd[1], toWriter.fd[0]);
  }
  toTest.Close(1);
  toWriter.Close(0);
  const std::string temp = ReadLine(toTest.fd[0]);
  if (temp.rfind("refused: ", 0) == 0)
    GTEST_SKIP() << "No namespace of process numbers can be made here (" << temp.substr(9)
                 << "); it takes root, as `unshare --pid --fork --mount-proc` does";
  ASSERT_TRUE(fs::exists(dir / temp)) << temp;
  ASSERT_EQ(temp.find(here), std::string::npos) << "the writer's place is this one's: " << temp;

  ASSERT_FALSE(ReplaceFileContents(dir / "Office.qbp", "my pool"));
  EXPECT_TRUE(fs::exists(dir / temp));
  Send(toWriter.fd[1], "g");
  EXPECT_EQ(ReadLine(toTest.fd[0]), "moved");
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  writer = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Bytes("Shared.qbp"), "their pool");
  EXPECT_EQ(Bytes("Office.qbp"), "my pool");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Office.qbp", "Shared.qbp"}));
}

}  // namespace
}  // namespace qb
