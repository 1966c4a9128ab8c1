#pragma once
// Per-user settings under the application title, "Section/Key" in QSettings.
#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

class QSettings;

namespace qb {

class Prompts;

// Told once when the settings cannot be written; the program goes on with them.
inline constexpr const char* kSettingsNotSavedText = "The settings cannot be saved.";
inline constexpr const char* kSettingsGoOnText =
    "The program goes on; the settings changed now may be lost when it ends.";

class QtSettingsStore : public SettingsStore {
 public:
  // The user's own settings of this program. A write that fails is told
  // through prompts, when given, the first time only.
  explicit QtSettingsStore(Prompts* prompts = nullptr);
  // Settings kept in the given file (tests use a temporary one). A path that
  // is there and is no regular file is not opened: that is told, and the
  // settings are kept in memory for this run.
  explicit QtSettingsStore(const std::string& iniFile, Prompts* prompts = nullptr);
  ~QtSettingsStore() override;

  std::string GetSetting(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const override;
  // Written through at once, so a crash later loses nothing. The file is
  // replaced whole or not at all: a failed write keeps the one on disk.
  void SaveSetting(const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  void TellFailure();
  void Tell(const std::string& reason);

  std::unique_ptr<QSettings> settings_;  // none while the settings are kept in memory
  std::map<std::string, std::string> inMemory_;
  Prompts* prompts_ = nullptr;
  bool told_ = false;
};

}  // namespace qb
