/*
 * Tests Transfer, the client that fetches web documents and runs the upload's SEND, GET and CLOSE
 * commands on a transfer server. Local HTTP, redirect, silent and FTP test servers stand in for
 * the network. The Recorded helper logs each state the transfer reports, so tests can check the
 * exact state order. Commands start with Execute and progress only while StillExecuting is polled,
 * and a new command is refused while one is still running. The FTP tests share one login and one
 * connection until CLOSE, a cancel or a stalled server forces a fresh connection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/local_servers.h"
#include "support/non_regular_paths.h"
#include "web/logic/transfer.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using S = TransferState;

// Makes a unique folder under /tmp and removes it with everything in it on destruction.
class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/qb-transfer-XXXXXX";
    // mkdtemp fills in the X's in the buffer and returns it, so the path is copied before the
    // buffer goes out of scope.
    path_ = mkdtemp(name);
  }
  ~TempFolder() {
    // The error code keeps the destructor from throwing if removal fails.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // Joins a name to the folder and returns a string, so results can be spliced into command text.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Creates any missing parent folders first, so nested paths such as "qbreports/x" can be written
// in one call.
void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Returns an empty string when the file cannot be opened, so tests can compare contents without
// checking existence first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A transfer whose states are recorded.
struct Recorded {
  Transfer transfer;
  std::vector<S> states;
  // The handler captures this, so a Recorded must stay where it was built while its transfer runs.
  Recorded() {
    transfer.SetStateHandler([this](S s) { states.push_back(s); });
  }
  // Runs a command to its end (bounded by the server time-outs of the test).
  void Run(const std::string& operation) {
    // StillExecuting does the work of the command, so the empty loop drives it forward. The bound
    // of 3000 polls only stops a command that never ends.
    transfer.Execute(operation);
    for (int i = 0; i < 3000 && transfer.StillExecuting(); ++i) {
    }
    // A command still running after the polls fails the test here, before its results are checked.
    ASSERT_FALSE(transfer.StillExecuting());
  }
  // With no state recorded, Last returns a value-initialised state.
  S Last() const { return states.empty() ? S{} : states.back(); }
};

// A full successful exchange goes through these nine states in this order, both for a web fetch
// and for one FTP command on a new connection.
const std::vector<S> kFullFetch = {S::ResolvingHost,     S::HostResolved,     S::Connecting,
                                   S::Connected,         S::Requesting,       S::RequestSent,
                                   S::ReceivingResponse, S::ResponseReceived, S::ResponseCompleted};

TEST(TransferFetch, ADocumentArrivesWholeWithEveryStateInOrder) {
  TempFolder site;
  // Non-ASCII bytes and CRLF in the document must come back byte for byte.
  const std::string bytes = "%Header`,\"QuorvelBrakkon\"\r\n\"caf\xE9\",1,2\r\n";
  WriteFile(site / "bracket.qbp", bytes);
  auto server = test::StartHttpServer(site.path().string());
  Recorded r;
  FetchResult got = r.transfer.Fetch(server.Address("/bracket.qbp"));
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.body, bytes);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(r.states, kFullFetch);
  EXPECT_FALSE(r.transfer.LastFailed());
}

// The address is padded with blanks that must be trimmed. Blanks and raw UTF-8 are escaped, while
// an existing %XX escape is kept as it is, so "%2520" reaches the file "a%20b.qbp".
TEST(TransferFetch, AnAddressWithBlanksOrAccentsReachesItsFile) {
  TempFolder site;
  WriteFile(site / "spring results.qbp", "spring");
  WriteFile(site / "caf\xC3\xA9.qbp", "cafe");
  WriteFile(site / "a%20b.qbp", "escaped");
  auto server = test::StartHttpServer(site.path().string());
  struct Case {
    std::string path, body;
  } cases[] = {{"/spring results.qbp", "spring"},
               {"/spring%20results.qbp", "spring"},
               {"/caf\xC3\xA9.qbp", "cafe"},
               {"/a%2520b.qbp", "escaped"}};
  for (const Case& c : cases) {
    if (c.body.empty()) continue;
    Recorded r;
    FetchResult got = r.transfer.Fetch("  " + server.Address(c.path) + " ");
    EXPECT_TRUE(got.ok) << c.path << ": " << got.error;
    EXPECT_EQ(got.body, c.body) << c.path;
  }
}

TEST(TransferFetch, AnErrorStatusIsAFailureWithoutABody) {
  TempFolder site;
  auto server = test::StartHttpServer(site.path().string());
  Recorded r;
  FetchResult got = r.transfer.Fetch(server.Address("/missing.qbp"));
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.status, 404);
  // An error status yields no body, so a caller cannot mistake the server's error page for the
  // document.
  EXPECT_TRUE(got.body.empty()) << "the error page is not handed out as the document";
  EXPECT_NE(got.error.find("404"), std::string::npos) << got.error;
  ASSERT_GE(r.states.size(), 2u);
  // The status arrives with ResponseReceived, then the failure is reported as Error instead of
  // ResponseCompleted.
  EXPECT_EQ(r.states[r.states.size() - 2], S::ResponseReceived);
  EXPECT_EQ(r.Last(), S::Error);
  EXPECT_TRUE(r.transfer.LastFailed());
}

TEST(TransferFetch, AServerThatNeverAnswersTimesOut) {
  test::SilentListener silent;
  Recorded r;
  // The silent listener accepts connections but never answers, so only the 1-second request
  // time-out ends the fetch.
  r.transfer.SetRequestTimeout(1);
  FetchResult got = r.transfer.Fetch(silent.Address("/bracket.qbp"));
  EXPECT_FALSE(got.ok);
  EXPECT_TRUE(got.timedOut);
  EXPECT_TRUE(r.transfer.LastTimedOut());
  // The error text states the time-out in seconds.
  EXPECT_NE(got.error.find("1 seconds"), std::string::npos) << got.error;
  EXPECT_EQ(r.Last(), S::Error);
  // A time-out is reported as exactly one Error state.
  EXPECT_EQ(std::count(r.states.begin(), r.states.end(), S::Error), 1);
}

// A refused connection fails at once: it is not a time-out and no response stage is reached.
TEST(TransferFetch, NoServerAtThePortIsAFailure) {
  Recorded r;
  r.transfer.SetRequestTimeout(5);
  const test::ClosedPort closed;
  FetchResult got = r.transfer.Fetch(closed.Address("/x"));
  EXPECT_FALSE(got.ok);
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(r.Last(), S::Error);
  EXPECT_EQ(std::count(r.states.begin(), r.states.end(), S::ReceivingResponse), 0);
}

// Only http and https are fetched, and this holds at each redirect hop. Redirects to ftp or file
// addresses fail like direct ones, and the scheme is matched case-insensitively.
TEST(TransferFetch, OnlyHttpAndHttpsAddressesAreFetchedAlsoAfterARedirect) {
  TempFolder site;
  WriteFile(site / "pool.qbp", "pool");
  auto web = test::StartHttpServer(site.path().string());
  auto redirect = test::StartRedirectServer();
  TempFolder ftpRoot;
  WriteFile(ftpRoot / "pool.qbp", "from the transfer server");
  auto ftp = test::StartFtpServer(ftpRoot.path().string(), "u", "p");
  // The user and password are set to match the FTP server, so only the scheme rule can refuse this
  // address.
  const std::string ftpAddress = "ftp://u:p@" + ftp.Host() + "/pool.qbp";

  struct Case {
    std::string address;
    bool ok;
  } cases[] = {
      {redirect.Address("/to?" + web.Address("/pool.qbp")), true},
      {redirect.Address("/to?" + ftpAddress), false},
      {redirect.Address("/to?file://" + site / "pool.qbp"), false},
      {ftpAddress, false},
      {"file://" + site / "pool.qbp", false},
      {"HTTP://" + web.Host() + "/pool.qbp", true},
  };
  for (const Case& c : cases) {
    Recorded r;
    r.transfer.SetRequestTimeout(5);
    FetchResult got = r.transfer.Fetch(c.address);
    EXPECT_EQ(got.ok, c.ok) << c.address << ": " << got.error;
    EXPECT_EQ(got.body, c.ok ? "pool" : "") << c.address;
    EXPECT_EQ(r.Last(), c.ok ? S::ResponseCompleted : S::Error) << c.address;
  }
  // Nothing ever reached the transfer server.
  EXPECT_EQ(ftp.process->ReadLine(200), std::nullopt);
}

// The idle handler is called while the fetch waits. A Cancel made from it must end the fetch after
// exactly that call.
TEST(TransferFetch, CancelFromTheIdleHandlerStopsTheFetch) {
  test::SilentListener silent;
  Recorded r;
  r.transfer.SetRequestTimeout(30);
  int idles = 0;
  r.transfer.SetIdleHandler([&] {
    if (++idles == 3) r.transfer.Cancel();
  });
  FetchResult got = r.transfer.Fetch(silent.Address());
  EXPECT_FALSE(got.ok);
  EXPECT_TRUE(got.cancelled);
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(idles, 3);
  // A cancelled fetch sets cancelled instead of timedOut and reports no Error state.
  EXPECT_EQ(std::count(r.states.begin(), r.states.end(), S::Error), 0)
      << "a cancel is the caller's own doing, not reported as an error";
  // The client is ready for the next fetch.
  TempFolder site;
  WriteFile(site / "a.txt", "again");
  auto web = test::StartHttpServer(site.path().string());
  // Reusing the same transfer shows a cancel leaves no state that blocks the next fetch.
  EXPECT_EQ(r.transfer.Fetch(web.Address("/a.txt")).body, "again");
}

class TransferFtp : public ::testing::Test {
 protected:
  // The reports folder must exist on the server, since the commands send into it without creating
  // folders.
  void SetUp() override {
    fs::create_directories(remote.path() / "qbreports");
    server = test::StartFtpServer(remote.path().string(), "manager", "s3cret!pw");
    r.transfer.SetRequestTimeout(5);
    r.transfer.SetServer(server.Host());
    r.transfer.SetUserName("manager");
    r.transfer.SetPassword("s3cret!pw");
  }
  // Reads server log lines until none arrives for 300 ms and counts the exact matches.
  int Count(const std::string& what) {
    int n = 0;
    while (auto line = server.process->ReadLine(300))
      if (*line == what) ++n;
    return n;
  }

  TempFolder remote, local;
  test::LocalServer server;
  Recorded r;
};

TEST_F(TransferFtp, SendGetAndCloseRunOnOneConnection) {
  WriteFile(local / "Standings.htm", "<html>standings</html>\r\n");
  WriteFile(remote / "qbreports/webpageopen.htm", "<head>\r\n");
  // A SEND on a new connection runs through the same nine states as a web fetch.
  r.Run("SEND \"" + local / "Standings.htm" + "\" \"qbreports/KEY-Standings.htm\"");
  EXPECT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  EXPECT_EQ(r.states, kFullFetch);
  EXPECT_EQ(ReadFile(remote / "qbreports/KEY-Standings.htm"), "<html>standings</html>\r\n");

  // The Windows separator in a local path names the same file.
  std::string windowsStyle = local / "webpageopen.htm";
  // Only the last separator is swapped, so the local path mixes both separators and must still
  // work.
  windowsStyle.replace(windowsStyle.rfind('/'), 1, "\\");
  r.states.clear();
  r.Run("GET \"qbreports/webpageopen.htm\" \"" + windowsStyle + "\"");
  EXPECT_EQ(r.Last(), S::ResponseCompleted);
  EXPECT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  EXPECT_EQ(ReadFile(local / "webpageopen.htm"), "<head>\r\n");

  // The server named as an address is the same server, on the same connection.
  r.transfer.SetServer("ftp://" + server.Host() + "/");
  r.Run("GET \"qbreports/KEY-Standings.htm\" \"" + local / "back.htm" + "\"");
  EXPECT_EQ(ReadFile(local / "back.htm"), "<html>standings</html>\r\n");

  r.states.clear();
  r.Run("CLOSE");
  EXPECT_EQ(r.states, (std::vector<S>{S::Disconnecting, S::Disconnected}));
  // The server logged one connect across the whole test, so all commands shared one login.
  EXPECT_EQ(Count("connect"), 1);
}

// A missing remote file is reported as not found, and the existing local file is left as it was.
TEST_F(TransferFtp, AMissingRemoteFileFailsAndWritesNothingThenTheNextCommandWorks) {
  WriteFile(local / "webpoolname.txt", "stale");
  r.Run("GET \"qbrptnames/OFFICE.txt\" \"" + local / "webpoolname.txt" + "\"");
  EXPECT_TRUE(r.transfer.LastFailed());
  EXPECT_TRUE(r.transfer.LastNotFound()) << r.transfer.LastError();
  EXPECT_EQ(r.Last(), S::Error);
  EXPECT_EQ(ReadFile(local / "webpoolname.txt"), "stale");
  // A failed GET leaves no partial local file behind.
  r.Run("GET \"qbrptnames/OFFICE.txt\" \"" + local / "fresh.txt" + "\"");
  EXPECT_FALSE(fs::exists(local / "fresh.txt"));

  // The connection is still usable after a not-found answer.
  WriteFile(local / "key.txt", "KEY - OFFICE\r\n");
  r.Run("SEND \"" + local / "key.txt" + "\" \"qbreports/key.txt\"");
  EXPECT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  EXPECT_EQ(ReadFile(remote / "qbreports/key.txt"), "KEY - OFFICE\r\n");
}

// The local file is checked before connecting, so only an Error state is reported.
TEST_F(TransferFtp, AMissingLocalFileFailsBeforeAnythingIsSent) {
  r.Run("SEND \"" + local / "nothere.txt" + "\" \"qbreports/x.txt\"");
  EXPECT_TRUE(r.transfer.LastFailed());
  EXPECT_EQ(r.states, std::vector<S>{S::Error});
  EXPECT_FALSE(fs::exists(remote / "qbreports/x.txt"));
}

TEST_F(TransferFtp, ALocalPathThatIsNoRegularFileFailsBeforeAnythingIsSent) {
  // Each entry has a path and a description that appears in the expected error text.
  const auto specials = test::NonRegularPaths(local.path());
  for (const test::NonRegularPath& p : specials) {
    r.states.clear();
    // The watchdog watches the first of these special paths and reports whether the send blocked
    // on it.
    test::PipeWatchdog watchdog(specials.front().path);
    r.Run("SEND \"" + p.path + "\" \"qbreports/x.txt\"");
    ASSERT_FALSE(watchdog.Blocked()) << p.path << " kept the send waiting";
    EXPECT_TRUE(r.transfer.LastFailed());
    // The error text names the path and says what kind of file it is.
    EXPECT_EQ(r.transfer.LastError(),
              "The file " + p.path + " could not be read: Is " + p.what + ", not a regular file.");
    EXPECT_EQ(r.states, std::vector<S>{S::Error});
  }
  EXPECT_FALSE(fs::exists(remote / "qbreports/x.txt"));
  WriteFile(local / "a.txt", "a");
  // A link to a regular file is accepted, and its target's contents are sent.
  fs::create_symlink(local / "a.txt", local / "link.txt");
  r.Run("SEND \"" + local / "link.txt" + "\" \"qbreports/x.txt\"");
  EXPECT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  EXPECT_EQ(ReadFile(remote / "qbreports/x.txt"), "a");
}

TEST_F(TransferFtp, AWrongPasswordFailsAndIsNeverShown) {
  r.transfer.SetPassword("wrong-pass-7");
  WriteFile(local / "a.txt", "a");
  r.Run("SEND \"" + local / "a.txt" + "\" \"qbreports/a.txt\"");
  EXPECT_TRUE(r.transfer.LastFailed());
  EXPECT_FALSE(r.transfer.LastNotFound());
  EXPECT_EQ(r.Last(), S::Error);
  // The rejected password never appears in the error text, and a login failure is not reported as
  // not found.
  EXPECT_EQ(r.transfer.LastError().find("wrong-pass-7"), std::string::npos);
  EXPECT_FALSE(fs::exists(remote / "qbreports/a.txt"));
}

// One command first opens the connection at the normal time-out.
TEST_F(TransferFtp, AServerThatStopsAnsweringIsLetGoAndTimesOut) {
  WriteFile(local / "a.txt", "a");
  r.Run("SEND \"" + local / "a.txt" + "\" \"qbreports/a.txt\"");
  ASSERT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  // The short time-out only once the server can no longer answer in it.
  r.transfer.SetRequestTimeout(1);
  server.process->Pause();
  // The server is paused, so its reply to the goodbye would never come. CLOSE still ends at
  // Disconnected.
  r.Run("CLOSE");  // the goodbye is not waited for
  EXPECT_EQ(r.Last(), S::Disconnected);
  r.Run("SEND \"" + local / "a.txt" + "\" \"qbreports/b.txt\"");
  // The next command connects again and times out against the paused server.
  EXPECT_TRUE(r.transfer.LastTimedOut()) << r.transfer.LastError();
  server.process->Resume();
}

TEST_F(TransferFtp, ACommandWhileOneRunsIsRefused) {
  WriteFile(local / "a.txt", "a");
  // Execute only starts the command, so the transfer is still executing when the next calls are
  // made.
  r.transfer.Execute("SEND \"" + local / "a.txt" + "\" \"qbreports/a.txt\"");
  EXPECT_THROW(r.transfer.Execute("CLOSE"), std::logic_error);
  EXPECT_THROW(r.transfer.Fetch("http://127.0.0.1/"), std::logic_error);
  // Cancel returns only once the transfer is idle.
  r.transfer.Cancel();
  EXPECT_FALSE(r.transfer.StillExecuting());
  // An unknown verb is refused as a bad argument once the transfer is idle, unlike the logic error
  // of a busy transfer.
  EXPECT_THROW(r.transfer.Execute("DELETE \"x\""), std::invalid_argument);
}

TEST(TransferFtpTimeout, AServerThatNeverAnswersTimesOut) {
  test::SilentListener silent;
  TempFolder local;
  Recorded r;
  r.transfer.SetRequestTimeout(1);
  r.transfer.SetServer(silent.Host());
  r.transfer.SetUserName("u");
  r.transfer.SetPassword("p");
  r.Run("GET \"a.txt\" \"" + local / "a.txt" + "\"");
  EXPECT_TRUE(r.transfer.LastFailed());
  EXPECT_TRUE(r.transfer.LastTimedOut()) << r.transfer.LastError();
  // A time-out says nothing about the file, so it must not be reported as not found.
  EXPECT_FALSE(r.transfer.LastNotFound()) << "no answer is no answer about the file";
  EXPECT_EQ(r.Last(), S::Error);
  EXPECT_FALSE(fs::exists(local / "a.txt"));
}

// After a file has gone up libcurl waits for the server's word that it has
// arrived in a loop of its own; no call of the client may wait in it.
TEST(TransferFtpSlow, NoCallWaitsForTheServersLastAnswerAndCancelEndsItAtOnce) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  TempFolder remote, local;
  fs::create_directories(remote.path() / "qbreports");
  const test::LocalServer server = test::StartFtpServer(remote.path().string(), "manager",
                                                        "s3cret!pw", {"--slow-stor=Slow:0"});
  Recorded r;
  r.transfer.SetRequestTimeout(30);
  r.transfer.SetServer(server.Host());
  r.transfer.SetUserName("manager");
  r.transfer.SetPassword("s3cret!pw");
  WriteFile(local / "Slow.htm", std::string(3000, 'x'));
  r.transfer.Execute("SEND \"" + local / "Slow.htm" + "\" \"qbreports/Slow.htm\"");
  Clock::duration longest{};
  // For 1.5 seconds the command is polled as fast as possible, and the longest single poll is
  // kept.
  for (const Clock::time_point until = Clock::now() + milliseconds(1500); Clock::now() < until;) {
    const Clock::time_point before = Clock::now();
    ASSERT_TRUE(r.transfer.StillExecuting()) << r.transfer.LastError();
    longest = std::max(longest, Clock::now() - before);
  }
  // No poll may block for 200 ms or more while the server holds back its confirmation.
  EXPECT_LT(longest, milliseconds(200));
  // The state order is compared, so this shows the upload got at least as far as sending the
  // request.
  EXPECT_GE(r.Last(), S::RequestSent) << "the file went out";

  const Clock::time_point before = Clock::now();
  r.transfer.Cancel();
  // Cancel ends the stalled command within 200 ms and records "Cancelled" as the error.
  EXPECT_FALSE(r.transfer.StillExecuting());
  EXPECT_LT(Clock::now() - before, milliseconds(200));
  EXPECT_TRUE(r.transfer.LastFailed());
  EXPECT_EQ(r.transfer.LastError(), "Cancelled");

  // The next command goes on a connection of its own.
  r.states.clear();
  WriteFile(local / "a.txt", "a");
  r.Run("SEND \"" + local / "a.txt" + "\" \"qbreports/a.txt\"");
  EXPECT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  // The full state list, with host resolution and connecting again, shows the next command opened
  // a new connection.
  EXPECT_EQ(r.states, kFullFetch);
  EXPECT_EQ(ReadFile(remote / "qbreports/a.txt"), "a");
}

// The server's goodbye to a CLOSE is not waited for: a server that has
// stopped answering holds up nothing, and the next command connects afresh.
TEST_F(TransferFtp, CloseDoesNotWaitForTheGoodbyeOfAServerThatStoppedAnswering) {
  WriteFile(local / "a.txt", "a");
  // A long time-out shows CLOSE returns fast because it does not wait, not because a time-out
  // expired.
  r.transfer.SetRequestTimeout(30);
  r.Run("SEND \"" + local / "a.txt" + "\" \"qbreports/a.txt\"");
  ASSERT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  server.process->Pause();
  r.states.clear();
  const auto before = std::chrono::steady_clock::now();
  r.Run("CLOSE");
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  EXPECT_EQ(r.states, (std::vector<S>{S::Disconnecting, S::Disconnected}));
  server.process->Resume();
  // Once resumed, the server accepts a new connection for the next SEND.
  r.Run("SEND \"" + local / "a.txt" + "\" \"qbreports/b.txt\"");
  EXPECT_FALSE(r.transfer.LastFailed()) << r.transfer.LastError();
  EXPECT_EQ(ReadFile(remote / "qbreports/b.txt"), "a");
}

// Verbs are matched without regard to case, and blanks around and between parts are allowed. SEND
// and GET need exactly two non-empty quoted paths, CLOSE takes none, and any other verb or extra
// text is refused.
TEST(TransferCommand, ReadsTheCommandsOfTheUpload) {
  struct Case {
    const char* text;
    bool ok;
    TransferCommand::Verb verb;
    const char* first;
    const char* second;
  } cases[] = {
      {"SEND \"C:\\qb\\KEY.txt\" \"www/qbrpthash/test.txt\"", true, TransferCommand::Verb::Send,
       "C:\\qb\\KEY.txt", "www/qbrpthash/test.txt"},
      {"GET \"www/qbrptnames/OFFICE.txt\" \"/home/u/webpoolname.txt\"", true,
       TransferCommand::Verb::Get, "www/qbrptnames/OFFICE.txt", "/home/u/webpoolname.txt"},
      {"get \"a b\"   \"c\"", true, TransferCommand::Verb::Get, "a b", "c"},
      {"CLOSE", true, TransferCommand::Verb::Close, "", ""},
      {"  close ", true, TransferCommand::Verb::Close, "", ""},
      {"SEND \"a\"", false, {}, "", ""},
      {"SEND a b", false, {}, "", ""},
      {"SEND \"\" \"b\"", false, {}, "", ""},
      {"GET \"a\" \"b\" extra", false, {}, "", ""},
      {"DIR", false, {}, "", ""},
      {"", false, {}, "", ""},
  };
  for (const Case& c : cases) {
    TransferCommand cmd;
    ASSERT_EQ(ParseTransferCommand(c.text, cmd), c.ok) << c.text;
    // A rejected command's fields are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(cmd.verb, c.verb) << c.text;
    EXPECT_EQ(cmd.first, c.first) << c.text;
    EXPECT_EQ(cmd.second, c.second) << c.text;
  }
}

}  // namespace
}  // namespace qb
