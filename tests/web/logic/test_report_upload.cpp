/*
 * Tests the report upload from its rules up to whole runs against a local test site. The first
 * group checks the pure helpers one by one: the parsers of the time-out, font and row boxes, the
 * path file, owner keys, templates, upload commands, the deadline and log lines. The e-mail group
 * checks how addresses are laid out in lines and sorted, and when two paths are the same file. The
 * UploadRun fixture drives ReportUpload::Run on a real Transfer with a page builder that echoes
 * what it was given. Those tests read the remote files, local files and log to see which step
 * ended the upload and why.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/upload_site.h"
#include "web/logic/email_report.h"
#include "web/logic/report_upload.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// ---- rules of the boxes and the path file

TEST(UploadRules, TimeOutBox) {
  // Each case is the box text, then the per-command time-out in whole seconds and the time-out of
  // the whole upload it must give. "5" shows the per-command value never going under 15, and
  // "1000" shows it capped at 600. "30.6" is rounded to 31 for the command while the whole upload
  // keeps 30.6.
  struct Case {
    const char* box;
    int request;
    double overall;
  } cases[] = {
      {"120", 120, 120},  {"5", 15, 5},     {"1000", 600, 1000}, {"30.6", 31, 30.6},
      // A lone comma is the decimal mark, as in every number box.
      {"30,6", 31, 30.6},  {"1,000", 15, 1},
      // No number, nothing or nothing above 0 takes the default: never an
      // upload that times out before it starts.
      {"", 120, 120},     {"abc", 120, 120}, {"0", 120, 120},    {"-5", 120, 120},
  };
  // The box text is streamed after each check so a failure names the case that broke.
  for (const Case& c : cases) {
    // "1,000" reads as 1.000, so the whole upload gets 1 second while the command is raised to the
    // 15-second floor.
    const UploadTimeout t = UploadTimeoutFrom(c.box);
    EXPECT_EQ(t.requestSeconds, c.request) << c.box;
    EXPECT_DOUBLE_EQ(t.overallSeconds, c.overall) << c.box;
  }
}

// Font sizes hold only from 2 to 100. "1" and "101" fall outside and take the default 9, as do
// empty and non-numeric text, and "10.6" and "10,6" both round to 11.
TEST(UploadRules, FontSizeAndRowLimit) {
  for (auto [box, size] : {std::pair{"12", 12}, {"1", 9}, {"101", 9}, {"2", 2}, {"100", 100},
                           {"", 9}, {"x", 9}, {"10.6", 11}, {"10,6", 11}})
    EXPECT_EQ(WebFontSizeFrom(box), size) << box;
  // Row limits below 100 fall back to 300, and "99.4" does too. Leading blanks are skipped and
  // trailing text after the number is ignored, as "750 rows" shows.
  for (auto [text, limit] : {std::pair{"", 300}, {"50", 300}, {"  500", 500}, {"99.4", 300},
                             {"100", 100}, {"abc", 300}, {"750 rows", 750}})
    EXPECT_EQ(RowLimitFrom(text), limit) << text;
}

// Only a host name with an optional port from 1 to 65535 passes. A user part, a path, an empty or
// non-numeric port, blanks, a leading hyphen or dot, an empty label and a bracketed address are
// all refused.
TEST(UploadRules, ServerAddressIsOnlyHostAndPort) {
  for (const char* ok : {"ftp.example.com", "127.0.0.1:2121", "host-1", "a.b:65535"})
    EXPECT_TRUE(IsServerAddress(ok)) << ok;
  for (const char* bad : {"", "user@host", "host/path", "host:0", "host:70000", "host:",
                          "ho st", "-host", ".host", "a..b", "host:21x", "[::1]"})
    EXPECT_FALSE(IsServerAddress(bad)) << bad;
}

// Builds one fixed-column path file line: server, remote folder, user, the password scrambled with
// the site key, and a row-limit tail with blanks and a line break.
TEST(UploadRules, PathFileFieldsByColumn) {
  const std::string line = test::PathFileLine(
      "ftp.example.com:2121", "www/", "manager",
      test::ScrambledPasswordField("pw7Kq2x", test::kSiteKey, 3), "  500\r\n");
  // Reading unscrambles the password with the same key, so the round trip must give back the plain
  // text.
  const FtpPathFile f = ReadFtpPathFile(line, test::kSiteKey);
  EXPECT_EQ(f.serverAddress, "ftp.example.com:2121");
  EXPECT_EQ(f.remoteFolderPrefix, "www/");
  EXPECT_EQ(f.userName, "manager");
  EXPECT_EQ(f.password, "pw7Kq2x");
  EXPECT_EQ(f.rowLimit, 500);
  // Nothing after column 80: the default limit.
  EXPECT_EQ(ReadFtpPathFile(line.substr(0, 80), test::kSiteKey).rowLimit, 300);

  // A line cut before the password field ends is refused outright, unlike the cut at column 80,
  // which only loses the row limit.
  EXPECT_THROW(ReadFtpPathFile(line.substr(0, 70), test::kSiteKey), std::runtime_error);
  EXPECT_THROW(ReadFtpPathFile("", test::kSiteKey), std::runtime_error);
  // A server field with a user part and a path fails the address rule, so the whole path file is
  // refused.
  const std::string elsewhere = test::PathFileLine(
      "me@evil.example/x", "www/", "manager",
      test::ScrambledPasswordField("pw", test::kSiteKey, 1), "");
  EXPECT_THROW(ReadFtpPathFile(elsewhere, test::kSiteKey), std::runtime_error);
  // A double quote in the remote folder would break the quoted paths of the upload commands, so it
  // is refused here.
  const std::string quoted = test::PathFileLine(
      "ftp.example.com", "www\" \"x/", "manager",
      test::ScrambledPasswordField("pw", test::kSiteKey, 1), "");
  EXPECT_THROW(ReadFtpPathFile(quoted, test::kSiteKey), std::runtime_error);
}

// A line break in the login would end the server's command early and start
// one the site never meant: such a path file is refused.
TEST(UploadRules, PathFileWithAControlCharacterInItsLoginIsRefused) {
  // Builds a valid path file line that differs only in user and password, so each refusal is due
  // to that login alone.
  auto lineWith = [](const std::string& user, const std::string& password) {
    return test::PathFileLine("ftp.example.com", "www/", user,
                              test::ScrambledPasswordField(password, test::kSiteKey, 1), "");
  };
  // Carriage returns, line feeds, tabs and DEL in either field are each enough to refuse the line.
  struct Case {
    const char* user;
    const char* password;
  } cases[] = {{"man\r\nDELE", "pw"}, {"man\tager", "pw"}, {"manager", "pw\r\nQUIT"},
               {"manager", "p\x7fw"}, {"manager", "p\nw"}};
  for (const Case& c : cases)
    EXPECT_THROW(ReadFtpPathFile(lineWith(c.user, c.password), test::kSiteKey),
                 std::runtime_error)
        << c.user << c.password;
  // Blanks and letters beyond ASCII are a login's own.
  const FtpPathFile f = ReadFtpPathFile(lineWith("man ager", "p w\xe9"), test::kSiteKey);
  // A blank and a byte above 0x7F pass through unchanged, so only control characters are refused.
  EXPECT_EQ(f.userName, "man ager");
  EXPECT_EQ(f.password, "p w\xe9");
}

// The random source is called once per character. The i-th draw gives i/36 plus a little, which
// picks the i-th symbol, so the draws 0 to 12 spell a through m.
TEST(UploadRules, OwnerKeyAndItsFiles) {
  // The counter is captured by reference so it carries across the key's draws.
  int draws = 0;
  const std::string key = NewOwnerKey([&] { return (draws++ % 36) / 36.0 + 0.001; });
  EXPECT_EQ(key, "abcdefghijklm");
  EXPECT_TRUE(IsOwnerKey(key));
  // A draw just under 1 must still land inside the symbol table and give a valid key.
  EXPECT_TRUE(IsOwnerKey(NewOwnerKey([] { return 0.9999999; })));
  // A key is exactly 13 lowercase symbols: the short, the uppercase, the 14-character one and one
  // with a slash are refused.
  for (const char* bad : {"", "abc", "ABCDEFGHIJKLM", "abcdefghijkl/", "abcdefghijklmn"})
    EXPECT_FALSE(IsOwnerKey(bad)) << bad;
  EXPECT_EQ(OwnerKeyFileText(key, "OFFICE POOL"), "abcdefghijklm - OFFICE POOL\r\n");

  // An empty name file means no owner. A file whose text starts with our key, quoted or not, is
  // ours, and any other text, even a too-short one, counts as taken.
  EXPECT_EQ(PoolNameOwnerOf("", key), PoolNameOwner::Free);
  EXPECT_EQ(PoolNameOwnerOf("abcdefghijklm - OFFICE\r\n", key), PoolNameOwner::Ours);
  EXPECT_EQ(PoolNameOwnerOf("\"abcdefghijklm - OFFICE\"\r\n", key), PoolNameOwner::Ours);
  EXPECT_EQ(PoolNameOwnerOf("zzzzzzzzzzzzz - OFFICE\r\n", key), PoolNameOwner::Taken);
  EXPECT_EQ(PoolNameOwnerOf("abc\r\n", key), PoolNameOwner::Taken);
}

// Template items are split at commas and line breaks, and their quotes are removed. Each item is
// then written after its own line break, so the three items give three lines that each start with
// CRLF.
TEST(UploadRules, TemplateItems) {
  EXPECT_EQ(TemplateText("<h1>Pools</h1>,<p>\r\n\"<i>x</i>\"\r\n"),
            "\r\n<h1>Pools</h1>\r\n<p>\r\n<i>x</i>");
  EXPECT_EQ(TemplateText(""), "");
}

// The pool name is trimmed and uppercased, giving "OFFICE POOL". Each command quotes a local path
// under the data folder and a remote path under the prefix, in a folder set by the file's purpose.
TEST(UploadRules, CommandsAndTheirRemotePaths) {
  const UploadCommands c("/home/u/data/", "www/", "abcdefghijklm", " office pool ");
  EXPECT_EQ(c.TestConnection(),
            "SEND \"/home/u/data/abcdefghijklm.txt\" \"www/qbrpthash/test.txt\"");
  EXPECT_EQ(c.CheckPoolName(),
            "GET \"www/qbrptnames/OFFICE POOL.txt\" \"/home/u/data/webpoolname.txt\"");
  EXPECT_EQ(c.GetTemplate(kPageOpenTemplate),
            "GET \"www/qbreports/webpageopen.htm\" \"/home/u/data/webpageopen.htm\"");
  // The local key file is always named after the owner key. The same file is sent for the
  // connection test, the key store and the pool name store.
  EXPECT_EQ(c.StoreKeyFile(),
            "SEND \"/home/u/data/abcdefghijklm.txt\" \"www/qbrpthash/abcdefghijklm.txt\"");
  EXPECT_EQ(c.StorePoolNameFile(),
            "SEND \"/home/u/data/abcdefghijklm.txt\" \"www/qbrptnames/OFFICE POOL.txt\"");
  EXPECT_EQ(c.SendReport("Rankings"),
            "SEND \"/home/u/data/Rankings.htm\" \"www/qbreports/abcdefghijklm-Rankings.htm\"");
  // A report name that could climb out of the reports folder is refused when its command is built.
  EXPECT_THROW(c.SendReport("../x"), std::invalid_argument);
  TransferCommand parsed;
  // Every command built here must parse back, since Transfer::Execute takes them as text.
  EXPECT_TRUE(ParseTransferCommand(c.CheckPoolName(), parsed));

  // The pool name cannot lead anywhere else on the server.
  for (const char* bad : {"", "  ", "../ROOT", "A/B", "A.B", "A\\B", "A\"B", "NAME%2F"})
    EXPECT_THROW(UploadCommands("/d", "www/", "abcdefghijklm", bad), std::invalid_argument)
        << bad;
  // The owner key and the local folder are checked in the same constructor, so a bad key or a
  // quote in the folder throws as well.
  EXPECT_THROW(UploadCommands("/d", "www/", "../../etc/pass", "OK"), std::invalid_argument);
  EXPECT_THROW(UploadCommands("/d\"x", "www/", "abcdefghijklm", "OK"), std::invalid_argument);
}

// The deadline is measured on UploadDeadline::Clock, so wall-clock changes cannot move it.
TEST(UploadRules, DeadlineRunsOnTheMonotonicClock) {
  const auto start = UploadDeadline::Clock::now();
  const UploadDeadline d(start, 5);
  EXPECT_FALSE(d.PassedAt(start + std::chrono::milliseconds(4999)));
  // The deadline counts as passed exactly at start plus its seconds, and a zero-second deadline
  // has passed at once.
  EXPECT_TRUE(d.PassedAt(start + std::chrono::seconds(5)));
  EXPECT_TRUE(UploadDeadline(start, 0).PassedAt(start));
}

// Connecting opens a new log line with the step name, Connected finishes that same line, and
// ResponseCompleted starts a line of its own.
TEST(UploadRules, LogLines) {
  std::string log;
  for (TransferState s : {TransferState::Connecting, TransferState::Connected,
                          TransferState::ResponseCompleted})
    log += UploadLogText(s, "Testing connection");
  EXPECT_EQ(log,
            "\r\nTesting connection - Connecting...Connected.\r\nTesting connection - Response "
            "completed.\r\n");
  // True marks an error that was expected and OK'd, and false marks a real error.
  EXPECT_EQ(ErrorLogText("Checking pool name", true), "\r\nChecking pool name - Error OK'd\r\n");
  EXPECT_EQ(ErrorLogText("Rankings", false), "\r\nRankings - Error occurred!\r\n");
}

// ---- the e-mail list

TEST(EmailList, LinesOfAddresses) {
  // Even an empty list gives one line holding only the three-blank indent, and empty addresses are
  // dropped before layout.
  EXPECT_EQ(EmailListText({}), "   \r\n");
  EXPECT_EQ(EmailListText({"", ""}), "   \r\n");
  EXPECT_EQ(EmailListText({"a@x.org", "", "b@y.org"}), "   a@x.org, b@y.org\r\n");
  // Twenty characters each: two to a line (22 + 22; a third would make 66).
  std::vector<std::string> thirty;
  // Each address is 20 characters, so it takes 22 with its separator. Two fit on a line and a
  // third would reach 66, which is over the width.
  for (int i = 10; i < 40; ++i) thirty.push_back("person" + std::to_string(i) + "@example.org");
  ASSERT_EQ(thirty[0].size(), 20u);
  const std::string text = EmailListText(thirty);
  // Two lines of 49 characters each, the indent plus two addresses with separators plus CRLF, make
  // up the first 98 characters.
  EXPECT_EQ(text.substr(0, 98),
            "   person10@example.org, person11@example.org, \r\n"
            "   person12@example.org, person13@example.org, \r\n");
  // Thirty addresses at two per line give 15 lines. Only the last line lacks the trailing
  // separator.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
  EXPECT_TRUE(text.ends_with("person38@example.org, person39@example.org\r\n"));
  // One address longer than a line stands on its own line.
  const std::string longOne(70, 'x');
  // An over-long address is never split; it gets a line to itself and its neighbours wrap around
  // it.
  EXPECT_EQ(EmailListText({"a@b", longOne, "c@d"}),
            "   a@b, \r\n   " + longOne + ", \r\n   c@d\r\n");
}

// The second address is 29 bytes but must count as 28, or the pair would no longer fit one line.
TEST(EmailList, LineLengthsCountCharactersAsTheFileHoldsThem) {
  // 28 characters each, so two fill a line exactly (30 + 30); an accented
  // letter is one character in the file, however it is held in memory.
  struct Case {
    std::string address;
  } cases[] = {{std::string(26, 'a') + "@x"}, {std::string(25, 'a') + "\xC3\xA9@x"}};
  for (const Case& c : cases) {
    const std::string text = EmailListText({c.address, c.address, c.address});
    EXPECT_EQ(text, "   " + c.address + ", " + c.address + ", \r\n   " + c.address + "\r\n")
        << c.address;
  }
}

TEST(EmailList, SortedAsTheListBoxKeepsThem) {
  // Addresses are ordered byte by byte: the empty one first, then uppercase before lowercase, so
  // "Al@x" comes before "al@x".
  EXPECT_EQ(SortedAddresses({"bob@x", "Al@x", "", "al@x", "cy@x"}),
            (std::vector<std::string>{"", "Al@x", "al@x", "bob@x", "cy@x"}));
  EXPECT_EQ(ReportSeparatorText(), "\r\n" + std::string(92, '-') + "\r\n\r\n");
}

// Paths are compared after normalising. "sub/../" matches even though sub does not exist, and two
// spellings of a file that does not exist yet still match.
TEST(EmailList, SameFile) {
  test::TempFolder dir;
  WriteFile(dir / "pool.qbp", "x");
  EXPECT_TRUE(SameFile(dir / "pool.qbp", dir / "sub/../pool.qbp"));
  EXPECT_TRUE(SameFile(dir / "new.txt", dir / "./new.txt"));
  EXPECT_FALSE(SameFile(dir / "pool.qbp", dir / "reports.txt"));
  // An empty path is never the same file as anything.
  EXPECT_FALSE(SameFile(dir / "pool.qbp", ""));
  // A symbolic link counts as the file it points to.
  fs::create_symlink(dir / "pool.qbp", dir / "link.txt");
  EXPECT_TRUE(SameFile(dir / "link.txt", dir / "pool.qbp"));
}

// ---- the upload against a real server

constexpr const char* kKey = "abcdefghijklm";

// Each test builds its site with Make before running, since SetUp fills only the parts of the
// request that do not depend on the site.
class UploadRun : public ::testing::Test {
 protected:
  // The request must take the site's path file address and key from the same site, or the path
  // file cannot be unscrambled.
  void Make(std::unique_ptr<test::UploadSite> s) {
    site = std::move(s);
    request.pathFileUrl = site->PathFileUrl();
    request.pathFileKey = test::kSiteKey;
  }
  // A 30-second time-out keeps a working run well inside its limit, while tests that need a short
  // one replace it.
  void SetUp() override {
    request.folder = local.path().string();
    request.ownerKey = kKey;
    request.poolName = "OFFICE";
    request.timeout = UploadTimeoutFrom("30");
    request.reports = {"Participants", "Rankings"};
  }
  // Each call runs a whole upload synchronously and returns only how it ended. The log and
  // pagesAsked keep growing across calls.
  UploadOutcome Run() {
    return upload.Run(request);
  }
  // Only the remote files named with this owner's key prefix in the reports folder count as
  // uploaded reports, so the fetched templates are left out.
  std::map<std::string, std::string> Reports() {
    std::map<std::string, std::string> r;
    for (auto& [path, bytes] : site->RemoteFiles())
      if (path.rfind("www/qbreports/" + std::string(kKey), 0) == 0) r[path] = bytes;
    return r;
  }

  test::TempFolder local;
  std::unique_ptr<test::UploadSite> site;
  UploadRequest request;
  // The transfer is declared before the upload, so it is built first and destroyed last while the
  // upload uses it.
  Transfer transfer;
  std::string log;
  std::vector<std::string> pagesAsked;
  std::string cancelAt;  // the report whose page cancels the upload
  // The callbacks, in order, are an idle hook, a sink for log text and a page builder. The builder
  // writes the name, font size, row limit and both templates into the page, so the tests can see
  // exactly what the upload passed to it.
  ReportUpload upload{transfer,
                      {[] {},
                       [this](const std::string& t) { log += t; },
                       [this](const std::string& name, const WebPage& page) {
                         pagesAsked.push_back(name);
                         // Cancelling from inside the page builder stops the upload while that
                         // report is being made.
                         if (name == cancelAt) upload.Cancel();
                         return "<p>" + name + " " + std::to_string(page.fontSize) + " " +
                                std::to_string(page.rowLimit) + "</p>" + page.pageOpen + "|" +
                                page.pageClose + "\r\n";
                       }}};
};

// A first run for this owner, with templates on the server and a stale pool name answer left
// locally.
TEST_F(UploadRun, TheFirstUploadStoresKeyNameAndReportsExactly) {
  Make(std::make_unique<test::UploadSite>());
  WriteFile(site->Remote("qbreports/webpageopen.htm"), "<div>,<b>\r\n");
  WriteFile(site->Remote("qbreports/webpageclose.htm"), "\"</div>\"\r\n");
  // The stale answer must be removed before the name check, or it could be mistaken for the
  // server's reply.
  WriteFile(local / "webpoolname.txt", "stale, from an earlier upload");
  request.fontSize = 11;
  ASSERT_FALSE(fs::exists(local / (std::string(kKey) + ".txt")));

  ASSERT_EQ(Run(), UploadOutcome::Done) << log;

  const std::string keyLine = std::string(kKey) + " - OFFICE\r\n";
  // The page text is built from the builder's output followed by the templates. "<div>,<b>"
  // becomes "\r\n<div>\r\n<b>", and the close template becomes "\r\n</div>".
  const std::map<std::string, std::string> expected = {
      {"www/qbrpthash/test.txt", keyLine},
      {"www/qbrpthash/abcdefghijklm.txt", keyLine},
      {"www/qbrptnames/OFFICE.txt", keyLine},
      {"www/qbreports/webpageopen.htm", "<div>,<b>\r\n"},
      {"www/qbreports/webpageclose.htm", "\"</div>\"\r\n"},
      {"www/qbreports/abcdefghijklm-Participants.htm",
       "<p>Participants 11 500</p>\r\n<div>\r\n<b>|\r\n</div>\r\n"},
      {"www/qbreports/abcdefghijklm-Rankings.htm",
       "<p>Rankings 11 500</p>\r\n<div>\r\n<b>|\r\n</div>\r\n"},
  };
  // The whole remote tree is compared, so any extra file that was sent fails the test.
  EXPECT_EQ(site->RemoteFiles(), expected);
  EXPECT_EQ(ReadFile(local / "abcdefghijklm.txt"), keyLine);
  EXPECT_EQ(ReadFile(local / "Rankings.htm"), expected.at("www/qbreports/abcdefghijklm-Rankings.htm"));
  // The name file was not on the server: a definite "free", logged as expected.
  EXPECT_FALSE(fs::exists(local / "webpoolname.txt"));
  EXPECT_NE(log.find("Checking pool name - Error OK'd"), std::string::npos) << log;
  EXPECT_NE(log.find("Testing connection - Response completed."), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("\r\nDisconnecting...Disconnected.")) << log;
  EXPECT_EQ(log.find("Error occurred"), std::string::npos) << log;
  // The step still names the last one reached after a successful run.
  EXPECT_EQ(upload.Step(), "Closing Connection");

  // Sent again under the same name: ours, so the reports are replaced.
  request.reports = {"Rankings"};
  request.fontSize = 14;
  ASSERT_EQ(Run(), UploadOutcome::Done) << log;
  EXPECT_EQ(ReadFile(site->Remote("qbreports/abcdefghijklm-Rankings.htm")),
            "<p>Rankings 14 500</p>\r\n<div>\r\n<b>|\r\n</div>\r\n");
}

// The name file already holds another key, so the run stops at the check. Nothing is written on
// the server and no page is built.
TEST_F(UploadRun, APoolNameOfAnotherOwnerIsRefusedBeforeAnyReportGoesUp) {
  Make(std::make_unique<test::UploadSite>());
  const std::string theirs = "zyxwvutsrqpon - OFFICE\r\n";
  WriteFile(site->Remote("qbrptnames/OFFICE.txt"), theirs);
  EXPECT_EQ(Run(), UploadOutcome::PoolNameTaken) << log;
  EXPECT_EQ(ReadFile(site->Remote("qbrptnames/OFFICE.txt")), theirs);
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(fs::exists(site->Remote("qbrpthash/abcdefghijklm.txt")));
  EXPECT_TRUE(pagesAsked.empty());
}

// The site is built with a password other than test::kSitePassword, so the login fails at the
// first command.
TEST_F(UploadRun, AWrongPasswordFailsAtTheConnectionTest) {
  Make(std::make_unique<test::UploadSite>("", "wrongpw1"));
  EXPECT_EQ(Run(), UploadOutcome::TransferFailed);
  EXPECT_NE(log.find("Testing connection - Error occurred!"), std::string::npos) << log;
  // The password must never reach the log.
  EXPECT_EQ(log.find("wrongpw1"), std::string::npos);
  EXPECT_EQ(upload.Step(), "Testing connection");
  // No file is written when the connection test fails.
  EXPECT_EQ(site->RemoteFiles().size(), 0u);
}

// A directory sits where the local answer file would go, so the download cannot be saved. The run
// must then fail instead of treating the name as free.
TEST_F(UploadRun, ANameCheckWithoutAnAnswerDoesNotFreeTheName) {
  Make(std::make_unique<test::UploadSite>());
  const std::string theirs = "zyxwvutsrqpon - OFFICE\r\n";
  WriteFile(site->Remote("qbrptnames/OFFICE.txt"), theirs);
  // The answer arrives but cannot be kept: the question stays open.
  WriteFile(local / "webpoolname.txt/keep.txt", "in the way");
  EXPECT_EQ(Run(), UploadOutcome::TransferFailed) << log;
  EXPECT_NE(log.find("Checking pool name - Error occurred!"), std::string::npos) << log;
  EXPECT_EQ(log.find("Error OK'd"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(site->Remote("qbrptnames/OFFICE.txt")), theirs);
  EXPECT_TRUE(pagesAsked.empty());
}

// "1" gives the whole upload 1 second but each command the 15-second floor. Ending within 10
// seconds shows the whole-upload limit wins.
TEST_F(UploadRun, TheWholeUploadTimesOutThoughEachCommandMayWaitLonger) {
  test::SilentListener silent;
  Make(std::make_unique<test::UploadSite>(silent.Host()));
  request.timeout = UploadTimeoutFrom("1");
  ASSERT_EQ(request.timeout.requestSeconds, 15);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run(), UploadOutcome::TimedOut) << log;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(upload.Step(), "Testing connection");
  // After the time-out the transfer is idle again, with nothing left running in the background.
  EXPECT_FALSE(transfer.StillExecuting());
  // The fetch of the path file counts too.
  request.pathFileUrl = silent.Address("/ftppath.txt");
  EXPECT_EQ(Run(), UploadOutcome::TimedOut) << log;
  EXPECT_EQ(upload.Step(), "Finding Path");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// The server never says the page has arrived: libcurl waits for that last
// answer in a loop of its own, which the whole upload's time-out still ends.
TEST_F(UploadRun, AReportTheServerNeverTakesEndsAtTheCombinedTimeOut) {
  // The extra site option makes the server slow to confirm the Participants upload, so that report
  // never completes.
  Make(std::make_unique<test::UploadSite>("", test::kSitePassword, "500",
                                          std::vector<std::string>{"--slow-stor=Participants:0"}));
  request.timeout = UploadTimeoutFrom("2");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run(), UploadOutcome::TimedOut) << log;
  // The 2-second whole-upload limit must end the run even inside libcurl's wait, well before 4
  // seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(upload.Step(), "Participants");
  EXPECT_FALSE(transfer.StillExecuting());
  // The remote file exists but is empty, because the data was cut off before the server confirmed
  // it.
  EXPECT_EQ(ReadFile(site->Remote("qbreports/abcdefghijklm-Participants.htm")), "");
}

// The cancel happens while the first report's page is being built, so no report is sent and no
// second page is asked for.
TEST_F(UploadRun, CancelEndsTheUploadAsCancelled) {
  Make(std::make_unique<test::UploadSite>());
  cancelAt = "Participants";
  EXPECT_EQ(Run(), UploadOutcome::Cancelled) << log;
  EXPECT_NE(log.find("Participants - Cancelled."), std::string::npos) << log;
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(pagesAsked, std::vector<std::string>{"Participants"});
  EXPECT_FALSE(upload.Running());
  EXPECT_FALSE(transfer.StillExecuting());
}

// The path file address points at port 1, so any attempt to fetch it would fail the run.
TEST_F(UploadRun, HtmlOnlyWritesEveryRowAndSendsNothing) {
  request.htmlOnly = true;
  request.pathFileUrl = "http://127.0.0.1:1/never-asked";
  EXPECT_EQ(Run(), UploadOutcome::Done) << log;
  // Without an upload, the builder sees font size 9, row limit 0 and empty templates, since
  // nothing was read from the site.
  EXPECT_EQ(ReadFile(local / "Participants.htm"), "<p>Participants 9 0</p>|\r\n");
  EXPECT_TRUE(fs::exists(local / "Rankings.htm"));
  EXPECT_FALSE(fs::exists(local / "abcdefghijklm.txt"));
  EXPECT_EQ(log, "");
}

// A path file too short to read throws out of Run, and the upload is left not running.
TEST_F(UploadRun, AnUnusablePathFileIsAnErrorNotAnUpload) {
  Make(std::make_unique<test::UploadSite>());
  WriteFile(site->web / "ftppath.txt", "too short\r\n");
  EXPECT_THROW(Run(), std::runtime_error);
  EXPECT_FALSE(upload.Running());
  // A path file that is not there at all is a failed transfer.
  fs::remove(site->web / "ftppath.txt");
  // A missing path file is a fetch error with the server's 404 in the log, not an exception.
  EXPECT_EQ(Run(), UploadOutcome::TransferFailed);
  EXPECT_NE(log.find("Finding Path - Error occurred!\r\nThe server answered with status 404."), std::string::npos) << log;
}

}  // namespace
}  // namespace qb
