#include "platform/qt_settings_store.h"

#include <QSettings>
#include <algorithm>
#include <filesystem>

#include "core/file_replace.h"
#include "core/prompts.h"

namespace qb {

QtSettingsStore::QtSettingsStore(Prompts* prompts)
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kAppTitle, kAppTitle)),
      prompts_(prompts) {}

QtSettingsStore::QtSettingsStore(const std::string& iniFile, Prompts* prompts)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(iniFile),
                                            QSettings::IniFormat)),
      prompts_(prompts) {}

QtSettingsStore::~QtSettingsStore() = default;

namespace {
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
}  // namespace

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
  QVariant v = settings_->value(KeyOf(section, key));
  if (!v.isValid()) return defaultValue;
  return v.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& value) {
  settings_->setValue(KeyOf(section, key), QString::fromStdString(value));
  settings_->sync();
  // The status keeps the first error met; a file that read badly does not
  // make every write a failure.
  if (settings_->status() == QSettings::AccessError) TellFailure();
}

void QtSettingsStore::TellFailure() {
  // Once is enough: every later setting would fail the same way.
  if (told_ || !prompts_) return;
  told_ = true;
  const std::string file = settings_->fileName().toStdString();
  const std::error_code why = WhyNotWritten(file);
  prompts_->Beep();
  prompts_->Show(std::string(kSettingsNotSavedText) + "\r\n" +
                     (why ? CannotWriteText(file, why) : "The file " + file + " cannot be written.") +
                     "\r\n" + kSettingsGoOnText,
                 MsgIcon::Exclamation);
}

}  // namespace qb
