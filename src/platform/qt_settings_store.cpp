#include "platform/qt_settings_store.h"

#include <sys/stat.h>

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>

#include "core/file_replace.h"
#include "core/prompts.h"
#include "core/regular_file.h"

namespace qb {

namespace {
// Where QSettings keeps the settings of the application named for the
// organisation of the same name, for this user.
std::string UserSettingsFile() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
          kAppTitle + '/' + kAppTitle + ".conf")
      .toStdString();
}

QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

// QSettings tells only that its write failed. A file of the settings' size
// written beside them, and removed at once, meets what stopped it: the file
// size limit, a full disk, a folder that cannot be written.
std::error_code WhyNotWritten(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  std::filesystem::path written;
  ec = WriteFileBeside(file, std::string(std::max<std::uintmax_t>(ec ? 0 : size, 4096), ' '),
                       written);
  if (!ec) DropWritten(written);
  return ec;
}

// What tells one state of a file from the next: QSettings writes a new file
// and renames it over the old one.
struct FileStamp {
  bool there = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
  timespec modified{};
};
bool operator==(const FileStamp& a, const FileStamp& b) {
  return a.there == b.there && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}
FileStamp StampOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_ctim, st.st_mtim};
}
}  // namespace

QtSettingsStore::QtSettingsStore(Prompts* prompts) : QtSettingsStore(UserSettingsFile(), prompts) {}

QtSettingsStore::QtSettingsStore(const std::string& iniFile, Prompts* prompts) : prompts_(prompts) {
  // QSettings reads its file at once: a named pipe would keep the program
  // waiting before any window, a device would be read for good.
  if (const std::error_code ec = NotRegularFileAt(iniFile)) {
    Tell(FileReadFailureText(iniFile, ec));
    return;
  }
  settings_ = std::make_unique<QSettings>(QString::fromStdString(iniFile), QSettings::IniFormat);
}

QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
  if (!settings_) {
    const auto kept = inMemory_.find(KeyOf(section, key).toStdString());
    return kept == inMemory_.end() ? defaultValue : kept->second;
  }
  QVariant v = settings_->value(KeyOf(section, key));
  if (!v.isValid()) return defaultValue;
  return v.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& value) {
  if (!settings_) {
    inMemory_[KeyOf(section, key).toStdString()] = value;
    return;
  }
  const std::string file = settings_->fileName().toStdString();
  const FileStamp before = StampOf(file);
  settings_->setValue(KeyOf(section, key), QString::fromStdString(value));
  settings_->sync();
  // The status keeps the first error met for good: after a file that read
  // with a format error, or one write that failed, it tells nothing of this
  // write. A write that was made left a new file in place of the old one.
  if (settings_->status() != QSettings::NoError && StampOf(file) == before) TellFailure();
}

void QtSettingsStore::TellFailure() {
  if (told_ || !prompts_) return;
  const std::string file = settings_->fileName().toStdString();
  const std::error_code why = WhyNotWritten(file);
  Tell(why ? CannotWriteText(file, why) : "The file " + file + " cannot be written.");
}

void QtSettingsStore::Tell(const std::string& reason) {
  // Once is enough: every later setting would fail the same way.
  if (told_ || !prompts_) return;
  told_ = true;
  prompts_->Beep();
  prompts_->Show(std::string(kSettingsNotSavedText) + "\r\n" + reason + "\r\n" + kSettingsGoOnText,
                 MsgIcon::Exclamation);
}

}  // namespace qb
