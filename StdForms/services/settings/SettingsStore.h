#pragma once

#include "ApplicationProfile.h"
#include "SettingsCache.h"
#include "SettingsReader.h"

#include <QString>
#include <functional>
#include <optional>

class MessageService;
class SqlConnection;
class StationHome;

// Every setting of the program: a text addressed by section and key, read with a default and
// created with that default when missing. Three places hold them: the CONFIG table of the
// hotel database (shared by all stations, one row per program name, section and key), INI
// files in the station home (what must be known before the database is reachable), and
// definition files in the folder Tnm. Values read once are kept in a cache; whether reads
// look into it is switched by "Sistem" / "Parametreleri Hafızada Tut".
class SettingsStore : public SettingsReader {
public:
    SettingsStore(SqlConnection& db, MessageService& messages, const StationHome& home,
                  const ApplicationProfile& profile);

    // The CONFIG value; a missing row is created with the default and the default returned.
    // Database errors are shown (status bar or message box) and give the default.
    QString ReadConfigValue(const QString& section, const QString& key, const QString& defaultValue,
                            const QString& programName = {});
    // The same read straight from the table, never from the cache (nor kept in it); nothing
    // when the table cannot be read. For values that must not turn into their default on an
    // error, such as passwords.
    std::optional<QString> ReadConfigValueUncached(const QString& section, const QString& key,
                                                   const QString& defaultValue,
                                                   const QString& programName = {});
    // Replaces the CONFIG row (in one transaction) and drops the cached value.
    void WriteConfigValue(const QString& section, const QString& key, const QString& value,
                          const QString& programName = {});
    // The same for settings of this station: the section begins with the computer name and "-".
    QString ReadWorkstationConfigValue(const QString& section, const QString& key,
                                       const QString& defaultValue);
    void WriteWorkstationConfigValue(const QString& section, const QString& key, const QString& value);

    // The value in the settings file <fileName>.Ini of the station home; a missing value (or
    // the text "xyz123") is written with the default. File errors give the default.
    QString ReadIniValue(const QString& fileName, const QString& section, const QString& key,
                         const QString& defaultValue);
    // Throws IniFileError when the file cannot be written.
    void WriteIniValue(const QString& fileName, const QString& section, const QString& key,
                       const QString& value);
    // The database settings file (Database.Ini), never cached, readable by its owner only.
    QString ReadDatabaseIniValue(const QString& section, const QString& key, const QString& defaultValue);
    // The same with a default that is worked out only when the value is missing.
    QString ReadDatabaseIniValue(const QString& section, const QString& key,
                                 const std::function<QString()>& defaultValue);
    void WriteDatabaseIniValue(const QString& section, const QString& key, const QString& value);
    // The value in Tnm/<fileName>.Tnm (found in any letter case; a name that would leave the
    // folder gives the default); an empty or missing one is written with the default.
    // Throws IniFileError when the file cannot be read or written.
    QString ReadDefinitionValue(const QString& fileName, const QString& section, const QString& key,
                                const QString& defaultValue);

    // Empties the cache; false when there is none yet.
    bool ClearSettingsCache();
    // Whether reads look into the cache (values are added to it all the same).
    void setCacheEnabled(bool enabled) { cacheEnabled_ = enabled; }
    bool cacheEnabled() const { return cacheEnabled_; }

    // The computer name in workstation sections; the host name unless set.
    const QString& computerName() const { return computerName_; }
    void setComputerName(const QString& name) { computerName_ = name; }
    static QString systemComputerName();

    // For the message operations: ReadConfigValue.
    QString readSetting(const QString& section, const QString& key, const QString& defaultValue) override;

private:
    // The stored value of a setting; none when the table has no row. Throws SqlError.
    std::optional<QString> storedValue(const QString& program, const QString& section, const QString& key);
    std::optional<QString> readFromTable(const QString& section, const QString& key,
                                         const QString& defaultValue, const QString& programName);
    QString programNameOr(const QString& programName) const;
    QString workstationSection(const QString& section) const;
    std::optional<QString> cached(const QString& section, const QString& key) const;
    void addToCache(const QString& section, const QString& key, const QString& value);
    QString iniPath(const QString& fileName) const;
    bool isDatabaseIni(const QString& fileName) const;
    QString readIniValue(const QString& fileName, const QString& section, const QString& key,
                         const std::function<QString()>& defaultValue);

    SqlConnection& db_;
    MessageService& messages_;
    const StationHome& home_;
    const ApplicationProfile& profile_;
    std::optional<SettingsCache> cache_;
    bool cacheEnabled_ = false;
    QString computerName_;
};
