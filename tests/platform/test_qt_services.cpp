#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/prompts.h"
#include "platform/qt_file_dialogs.h"
#include "platform/qt_help.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_wave_player.h"
#include "platform/sound_input_filter.h"
#include "support/file_size_limit.h"
#include "support/modal_answer.h"
#include "support/non_regular_paths.h"

namespace qb {
namespace {

void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

TEST(QtSettingsStore, KeepsValuesBySectionAndKeyAcrossInstances) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("settings.ini").toStdString();
  {
    QtSettingsStore s(file);
    EXPECT_EQ(s.GetSetting("Settings", "MainLeft", "1000"), "1000");
    s.SaveSetting("Settings", "MainLeft", "1200");
    s.SaveSetting("Options", "SoundStatus", "Click");
    s.SaveSetting("Settings", "MRU0", "C:/pools/Office Pool.qbp");
    s.SaveSetting("Settings", "MRU1", "");
  }
  QtSettingsStore again(file);
  EXPECT_EQ(again.GetSetting("Settings", "MainLeft", "1000"), "1200");
  EXPECT_EQ(again.GetSetting("Options", "SoundStatus", "On"), "Click");
  EXPECT_EQ(again.GetSetting("Settings", "MRU0", ""), "C:/pools/Office Pool.qbp");
  EXPECT_EQ(again.GetSetting("Settings", "MRU1", "x"), "");  // stored empty is not absent
  EXPECT_EQ(again.GetSetting("Printer", "SoundStatus", "none"), "none");
  QSettings raw(QString::fromStdString(file), QSettings::IniFormat);
  EXPECT_EQ(raw.value("Options/SoundStatus").toString(), "Click");
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A settings file that is no regular file would keep the program waiting
// at its start (a named pipe) or reading for good (a device): the user is
// told once what the path is, the settings are kept for this run only, and
// the path is left as it was.
TEST(QtSettingsStore, ASettingsFileThatIsNoRegularFileIsToldAndTheSettingsKeptInMemory) {
  QTemporaryDir dir;
  std::vector<test::NonRegularPath> paths = test::NonRegularPaths(dir.path().toStdString());
  // A device of the test's own in place of the system's /dev/null, should
  // the settings ever be written to it.
  paths.pop_back();
  const std::string device = dir.filePath("null").toStdString();
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    paths.push_back({device, "a device"});
  for (const test::NonRegularPath& p : paths) {
    SCOPED_TRACE(p.path);
    const auto type = std::filesystem::symlink_status(p.path).type();
    ScriptedPrompts prompts;
    {
      test::PipeWatchdog watchdog(paths.front().path);
      QtSettingsStore store(p.path, &prompts);
      ASSERT_FALSE(watchdog.Blocked()) << "the settings kept the start waiting";
      ASSERT_EQ(prompts.asked.size(), 1u);
      EXPECT_EQ(prompts.LastText(), std::string(kSettingsNotSavedText) + "\r\n" + p.path + " is " +
                                        p.what + ", not a regular file.\r\n" + kSettingsGoOnText);
      EXPECT_EQ(prompts.asked[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(store.GetSetting("Settings", "MainLeft", "1000"), "1000");
      store.SaveSetting("Settings", "MainLeft", "1200");
      store.SaveSetting("Options", "MainLeft", "");
      EXPECT_EQ(store.GetSetting("Settings", "MainLeft", "1000"), "1200");
      EXPECT_EQ(store.GetSetting("Options", "MainLeft", "x"), "");
      EXPECT_EQ(prompts.asked.size(), 1u);
    }
    EXPECT_EQ(std::filesystem::symlink_status(p.path).type(), type);
  }
}

// When the settings cannot be written (past the file size limit, in a
// folder or a file that cannot be written) the user is told once, in plain
// words with the reason, and the program goes on with them; the file on disk
// stays as it was until a write can be made again. QSettings keeps the first
// trouble it met for good: after a file that read with a format error it
// would tell of no failed write, so each write is judged on its own.
TEST(QtSettingsStore, AWriteThatFailsIsToldOnceAndKeepsTheFile) {
  enum Stop { SizeLimit, FolderLocked, FileLocked };
  struct Case {
    const char* what;
    const char* file;  // as it was before the program started
    Stop stop;
    const char* told;  // after the file's name
    bool asRootToo;    // the system lets root write where the mode says no
  } cases[] = {
      {"past the file size limit", "[Settings]\nMainLeft=1200\n", SizeLimit,
       " cannot be written: File too large", true},
      {"a file with a format error, past the file size limit", "[Settings\nMainLeft=1200\n",
       SizeLimit, " cannot be written: File too large", true},
      {"a file with a format error in a folder that cannot be written",
       "[Settings\nMainLeft=1200\n", FolderLocked, " cannot be written: Permission denied", false},
      {"a file with a format error, marked read-only", "[Settings\nMainLeft=1200\n", FileLocked,
       " cannot be written: Permission denied", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.asRootToo && geteuid() == 0) continue;
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    const std::string file = path.toStdString();
    WriteFile(path, c.file);
    ScriptedPrompts prompts;
    QtSettingsStore store(file, &prompts);
    EXPECT_EQ(store.GetSetting("Settings", "MainLeft", "1000"), "1200");
    // A file that read badly is no failure of a write that is made.
    store.SaveSetting("Settings", "MainTop", "800");
    EXPECT_TRUE(prompts.asked.empty());
    const QByteArray before = FileBytes(path);
    ASSERT_NE(before.indexOf("MainTop=800"), -1);
    {
      test::FileSizeLimit limit(before.size());
      if (c.stop == SizeLimit) {
        ASSERT_TRUE(limit.Set());
      } else {
        limit.Lift();
        QFile::setPermissions(c.stop == FolderLocked ? dir.path() : path,
                              QFile::ReadOwner | QFile::ExeOwner);
      }
      store.SaveSetting("Settings", "MRU0", "/pools/" + std::string(200, 'x') + ".qbp");
      store.SaveSetting("Settings", "MRU1", "/pools/Office.qbp");
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.LastText(), std::string(kSettingsNotSavedText) + "\r\nThe file " + file +
                                      c.told + "\r\n" + kSettingsGoOnText);
    EXPECT_EQ(prompts.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(store.GetSetting("Settings", "MRU1", ""), "/pools/Office.qbp");

    // Written again once it can be, with what was kept, and told no more.
    store.SaveSetting("Settings", "MainTop", "900");
    EXPECT_EQ(prompts.asked.size(), 1u);
    const QByteArray after = FileBytes(path);
    for (const char* line : {"MainLeft=1200", "MainTop=900", "MRU1=/pools/Office.qbp"})
      EXPECT_NE(after.indexOf(line), -1) << line;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
  }
}

// The user's own settings stay where they always were; a named pipe there
// does not keep the program from starting.
TEST(QtSettingsStore, TheUsersOwnSettingsAreWhereTheyWereAndAPipeThereIsTold) {
  const QString file =
      QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle, kAppTitle).fileName();
  ASSERT_TRUE(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << file.toStdString();
  {
    QtSettingsStore store;
    store.SaveSetting("Settings", "MainLeft", "1234");
  }
  EXPECT_EQ(QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle, kAppTitle)
                .value("Settings/MainLeft")
                .toString(),
            "1234");

  ASSERT_TRUE(QFile::remove(file));
  test::MakeFifo(file.toStdString());
  ScriptedPrompts prompts;
  {
    test::PipeWatchdog watchdog(file.toStdString());
    QtSettingsStore store(&prompts);
    EXPECT_FALSE(watchdog.Blocked()) << "the settings kept the start waiting";
  }
  QFile::remove(file);
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_NE(prompts.LastText().find(file.toStdString() + " is a named pipe, not a regular file."),
            std::string::npos)
      << prompts.LastText();
}

TEST(QtWavePlayer, MissingFilesAndFoldersAreSilent) {
  QTemporaryDir dir;
  QtWavePlayer player(dir.path().toStdString());
  EXPECT_EQ(player.WavePath("start"), dir.path().toStdString() + "/start.wav");
  player.PlayWave("start");
  player.PlayWave("");
  QtWavePlayer nowhere("/no/such/folder");
  nowhere.PlayWave("gong");
  // Nothing was even queued to play.
  EXPECT_FALSE(player.Busy());
  EXPECT_FALSE(nowhere.Busy());
}

TEST(QtWavePlayer, AWaveFileThatIsNoSoundIsStillSilent) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("start.wav"), "not a wave file");
  QtWavePlayer player(dir.path().toStdString());
  player.PlayWave("start");
  player.PlayWave("start");
  EXPECT_TRUE(player.Busy());
  player.FinishPlaying(2000);
  EXPECT_FALSE(player.Busy());
}

TEST(QtHelp, ShowsTheTopicOfTheContextInOneHelpWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("help"));
  WriteFile(dir.filePath("help/120.html"), "<html><body><h1>Rankings</h1></body></html>");
  WriteFile(dir.filePath("help/index.html"), "<html><body>Overview</body></html>");
  QtHelp help(dir.path().toStdString());

  EXPECT_FALSE(help.ShowTopic(kHelpFile, 7, "frmOptions"));
  EXPECT_EQ(help.window(), nullptr);

  ASSERT_TRUE(help.ShowTopic(kHelpFile, 120, "frmDisplayRank"));
  frmHelp* first = help.window();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->browser()->toPlainText().contains("Rankings"));
  EXPECT_TRUE(first->windowTitle().contains("frmDisplayRank"));

  ASSERT_TRUE(help.ShowTopic(kHelpFile, 0, "frmMain"));
  EXPECT_EQ(help.window(), first);
  EXPECT_TRUE(first->browser()->toPlainText().contains("Overview"));
}

TEST(FirstFilterExtension, TakesThePlainExtensionOfTheFirstPattern) {
  EXPECT_EQ(FirstFilterExtension("Quorvel Brakkon Files (*.qbp);;All (*)"), "qbp");
  EXPECT_EQ(FirstFilterExtension("Entries (*.qbp *.qbe *.qbi)"), "qbp");
  EXPECT_EQ(FirstFilterExtension("All (*)"), "");
}

// Types a name into the open file dialog and accepts it.
void AcceptWith(const QString& name) {
  test::OnNextModal<QFileDialog>([name](QFileDialog* dlg) {
    auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    static_cast<QDialog*>(dlg)->accept();
  });
}

TEST(SoundInputFilter, EveryPressInAnyWindowStartsANewActionWhileItsOwnerLives) {
  PoolState pool;
  auto owner = std::make_unique<QObject>();
  InstallSoundInputFilter(pool, owner.get());
  QWidget dialog;  // a window the filter was never told about
  auto* button = new QPushButton("OK", &dialog);
  auto* edit = new QLineEdit(&dialog);
  dialog.show();
  pool.SoundPlayed = 2;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pool.SoundPlayed, 0);
  pool.SoundPlayed = 1;
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(pool.SoundPlayed, 0);
  owner.reset();  // the filter goes with it
  pool.SoundPlayed = 1;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pool.SoundPlayed, 1);
}

TEST(QtFileDialogs, OpenReturnsTheChosenFileAndCancelReturnsNothing) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("Office.qbp"), "x");
  QtFileDialogs files;
  AcceptWith(dir.filePath("Office.qbp"));
  auto name = files.GetOpenFileName("Open", "Quorvel Brakkon Files (*.qbp);;All (*)",
                                    dir.path().toStdString());
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, dir.filePath("Office.qbp").toStdString());

  test::OnNextModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
  EXPECT_FALSE(files.GetOpenFileName("Open", "All (*)", dir.path().toStdString()).has_value());
}

TEST(QtFileDialogs, OpenTakesOneFileWhileTheImportMayTakeSeveral) {
  QTemporaryDir dir;
  QtFileDialogs files;
  std::vector<QFileDialog::FileMode> modes;
  auto cancel = [&modes](QFileDialog* dlg) {
    modes.push_back(dlg->fileMode());
    dlg->reject();
  };
  test::OnNextModal<QFileDialog>(cancel);
  files.GetOpenFileName("Open", "All (*)", dir.path().toStdString());
  test::OnNextModal<QFileDialog>(cancel);
  files.GetOpenFileNames("Bring in", "All (*)", dir.path().toStdString());
  EXPECT_EQ(modes, (std::vector<QFileDialog::FileMode>{QFileDialog::ExistingFile,
                                                       QFileDialog::ExistingFiles}));
}

TEST(QtFileDialogs, SaveProposesTheStartNameAndAddsTheExtension) {
  QTemporaryDir dir;
  QtFileDialogs files;
  QString proposed;
  test::OnNextModal<QFileDialog>([&proposed, &dir](QFileDialog* dlg) {
    proposed = dlg->findChild<QLineEdit*>("fileNameEdit")->text();
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("Spring"));
    static_cast<QDialog*>(dlg)->accept();
  });
  auto name = files.GetSaveFileName("Save As", "Quorvel Brakkon Files (*.qbp);;All (*)",
                                    dir.filePath("Office.qbp").toStdString());
  EXPECT_EQ(proposed, "Office.qbp");
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, dir.filePath("Spring.qbp").toStdString());
}

}  // namespace
}  // namespace qb
