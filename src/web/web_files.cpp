/*
 * Works out where the web exchange's files live. Every written file goes under the user data
 * folder, which is taken from the context or else from Qt's per-user application data location.
 * Files made for the user are proposed in the first usable documents or home folder. A file that
 * is only read may also come from beside the program. ConfiguredWebSite hands the context's
 * settings to WebSiteFromSettings as a lookup callback.
 */
#include "web/web_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qb {

std::string UserDataFolder(const AppContext& ctx) {
  QString folder = QString::fromStdString(ctx.dataFolder);
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // Runs on every call, including through UserDataFile and the fallback in UserDocumentsFolder, so
  // callers get a folder that has already been asked for.
  QDir().mkpath(folder);
  return folder.toStdString();
}

std::string UserDataFile(const AppContext& ctx, const std::string& name) {
  return QDir(QString::fromStdString(UserDataFolder(ctx)))
      .filePath(QString::fromStdString(name))
      .toStdString();
}

std::string UserDocumentsFolder(const AppContext& ctx) {
  for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                QDir::homePath()}) {
    const QFileInfo info(folder);
    // An empty location means Qt found none, and a missing or read-only folder is passed over for
    // the next; with neither usable, the data folder is the answer.
    if (!folder.isEmpty() && info.isDir() && info.isWritable())
      return QDir::cleanPath(info.absoluteFilePath()).toStdString();
  }
  return UserDataFolder(ctx);
}

std::string ReadableDataFile(const AppContext& ctx, const std::string& name) {
  const std::string own = UserDataFile(ctx, name);
  // The user's own copy wins, and with no program folder there is nowhere else to look.
  if (QFileInfo::exists(QString::fromStdString(own)) || ctx.programFolder.empty()) return own;
  const QString beside =
      QDir(QString::fromStdString(ctx.programFolder)).filePath(QString::fromStdString(name));
  return QFileInfo::exists(beside) ? beside.toStdString() : own;
}

WebSite ConfiguredWebSite(const AppContext& ctx) {
  return WebSiteFromSettings(
      [&ctx](const std::string& section, const std::string& key, const std::string& def) {
        return ctx.settings.GetSetting(section, key, def);
      });
}

}  // namespace qb
