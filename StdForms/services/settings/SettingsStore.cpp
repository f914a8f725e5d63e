/*
 * Reads and writes text settings in three stores: the CONFIG table through db_, INI files in the
 * station home, and definition files found by DefinitionFile. A config read checks the cache, then
 * readFromTable. That calls storedValue and, when no row exists, inserts the default. A config
 * write replaces the row in one transaction and drops the cached entry. INI reads use the same
 * cache unless the file name begins with "DATA", and write the default back when the key is
 * missing. The cache is created lazily on the first add, and cacheEnabled_ only decides whether
 * reads consult it.
 */
#include "SettingsStore.h"

#include "DefinitionFile.h"
#include "IniFile.h"
#include "IniFileError.h"
#include "MessageService.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "StationHome.h"

#include <QSysInfo>

namespace {

// Blank section or key names are not kept by the files.
QString orPlaceholder(const QString& name) {
    // An empty section and an empty key both become "XXX", so such calls address the same file
    // entry and cache entry.
    return name.isEmpty() ? QStringLiteral("XXX") : name;
}

// A value that an older program wrote for "no value".
const QString kMissingMark = QStringLiteral("xyz123");

} // namespace

// Only references are kept, so the connection, message service, home and profile must outlive the
// store. The computer name is fixed here unless setComputerName changes it later.
SettingsStore::SettingsStore(SqlConnection& db, MessageService& messages, const StationHome& home,
                             const ApplicationProfile& profile)
    : db_(db), messages_(messages), home_(home), profile_(profile), computerName_(systemComputerName()) {}

QString SettingsStore::systemComputerName() {
    // Host names longer than 50 characters are cut, for example a 60-character name keeps its
    // first 50.
    const QString name = QSysInfo::machineHostName().left(50);
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

// An empty program name means the profile's own program, so most callers pass nothing.
QString SettingsStore::programNameOr(const QString& programName) const {
    return programName.isEmpty() ? profile_.programName : programName;
}

QString SettingsStore::workstationSection(const QString& section) const {
    // For example, computer "PC1" and section "Printer" give "PC1-Printer".
    return computerName_ + u'-' + section;
}

std::optional<QString> SettingsStore::cached(const QString& section, const QString& key) const {
    // cache_ exists only after the first addToCache, so both the switch and its presence are
    // checked.
    if (!cacheEnabled_ || !cache_)
        return std::nullopt;
    return cache_->lookup(section, key);
}

void SettingsStore::addToCache(const QString& section, const QString& key, const QString& value) {
    // The cache is created here on first use, which is why ClearSettingsCache can find none.
    if (!cache_)
        cache_.emplace();
    cache_->add(section, key, value);
}

// Returns false when no value has ever been added, whatever cacheEnabled_ says.
bool SettingsStore::ClearSettingsCache() {
    if (!cache_)
        return false;
    cache_->clear();
    return true;
}

QString SettingsStore::ReadConfigValue(const QString& section, const QString& key,
                                       const QString& defaultValue, const QString& programName) {
    if (auto value = cached(section, key))
        return std::move(*value);
    // Whatever was obtained is kept, so a failed read is not retried until the cache is cleared.
    const QString value = readFromTable(section, key, defaultValue, programName).value_or(defaultValue);
    addToCache(section, key, value);
    return value;
}

std::optional<QString> SettingsStore::ReadConfigValueUncached(const QString& section, const QString& key,
                                                              const QString& defaultValue,
                                                              const QString& programName) {
    // Callers can tell a failed read (nullopt) from a stored or default value, and nothing is
    // added to the cache.
    return readFromTable(section, key, defaultValue, programName);
}

std::optional<QString> SettingsStore::readFromTable(const QString& section, const QString& key,
                                                    const QString& defaultValue, const QString& programName) {
    // The resolved name is used for both the select and the insert, so they address the same row.
    const QString program = programNameOr(programName);
    try {
        if (std::optional<QString> stored = storedValue(program, section, key))
            return stored;
    } catch (const SqlError& error) {
        // Shown as a plain message. Nothing is inserted, because the row's existence is unknown.
        messages_.ShowPlainMessage(error.text());
        return std::nullopt; // nothing is created after a failed read
    }
    // Another station starting at the same moment may create the row between the read and this
    // insert: then its row stays and is what this station reads.
    try {
        QSqlQuery created =
            db_.exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) "
                                    "VALUES (?,?,?,?) ON CONFLICT DO NOTHING"),
                     {program, section, key, defaultValue});
        // Zero affected rows means another writer's row already exists. It is read back, and if
        // even that read finds nothing, the default is returned.
        if (created.numRowsAffected() == 0)
            return storedValue(program, section, key).value_or(defaultValue);
    } catch (const SqlError& error) {
        // A failed insert, or a failed read-back, is reported in the status line only, and the
        // default is still returned.
        messages_.ShowStatusText(QStringLiteral("Config tablosuna yazilamadi: ") + error.text(), 0);
    }
    return defaultValue;
}

// Parameterised by program, section and key. Only the first row's value is used. SqlError is left
// to the caller.
std::optional<QString> SettingsStore::storedValue(const QString& program, const QString& section,
                                                  const QString& key) {
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
        {program, section, key});
    if (query.next())
        return query.value(0).toString();
    return std::nullopt;
}

void SettingsStore::WriteConfigValue(const QString& section, const QString& key, const QString& value,
                                     const QString& programName) {
    const QString program = programNameOr(programName);
    // One transaction: a failed insert must not leave the setting deleted.
    bool begun = false;
    try {
        db_.beginTransaction();
        begun = true;
        // Delete then insert works the same whether or not a row exists yet.
        db_.exec(QStringLiteral("DELETE FROM [CONFIG] WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"),
                 {program, section, key});
        db_.exec(
            QStringLiteral("INSERT INTO [CONFIG] (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)"),
            {program, section, key, value});
        db_.commit();
    } catch (const SqlError& error) {
        if (begun) {
            try {
                db_.rollback();
            } catch (const SqlError&) {
                // The connection is gone; the server drops the transaction itself.
            }
        }
        // The error is shown in a dialog and not rethrown, so callers cannot tell that the write
        // failed.
        messages_.ShowMessageDialog(error.text());
    }
    // The cached entry is dropped even after a failed write, so the next read goes back to the
    // table.
    if (cache_)
        cache_->remove(section, key);
}

QString SettingsStore::ReadWorkstationConfigValue(const QString& section, const QString& key,
                                                  const QString& defaultValue) {
    // Goes through ReadConfigValue, so the value is cached under the prefixed section name.
    return ReadConfigValue(workstationSection(section), key, defaultValue);
}

void SettingsStore::WriteWorkstationConfigValue(const QString& section, const QString& key,
                                                const QString& value) {
    WriteConfigValue(workstationSection(section), key, value);
}

QString SettingsStore::iniPath(const QString& fileName) const {
    // For example "Database" gives Database.Ini inside the home. An absolute file name stays
    // absolute.
    return home_.filePath(fileName + QStringLiteral(".Ini"));
}

bool SettingsStore::isDatabaseIni(const QString& fileName) const {
    // The case-insensitive match means "database" and "DATABASE" both get owner-only file
    // permissions.
    return fileName.compare(profile_.databaseIniName(), Qt::CaseInsensitive) == 0;
}

QString SettingsStore::ReadIniValue(const QString& fileName, const QString& section, const QString& key,
                                    const QString& defaultValue) {
    // The fixed default is wrapped in a function so both overloads share readIniValue.
    return readIniValue(fileName, section, key, [&defaultValue] { return defaultValue; });
}

QString SettingsStore::readIniValue(const QString& fileName, const QString& section, const QString& key,
                                    const std::function<QString()>& defaultValue) {
    const QString sectionName = orPlaceholder(section);
    const QString keyName = orPlaceholder(key);
    // The database settings files ("Database", "DataMuh") are read from disk every time.
    const bool neverCached = fileName.toUpper().startsWith(QStringLiteral("DATA"));
    if (!neverCached)
        if (auto value = cached(sectionName, keyName))
            return std::move(*value);

    QString value;
    try {
        IniFile file(iniPath(fileName));
        file.load();
        // A missing key becomes the marker, so a stored "xyz123" is treated exactly like a missing
        // key.
        value = file.value(sectionName, keyName).value_or(kMissingMark);
        if (value == kMissingMark) {
            // The default function runs only here and in the error branch, so costly defaults are
            // computed only when needed.
            value = defaultValue();
            // Working out the default may have read, and so written, other keys of the file.
            file.load();
            file.setValue(sectionName, keyName, value);
            file.save(isDatabaseIni(fileName) ? IniFile::ownerOnlyPermissions()
                                              : IniFile::defaultPermissions());
        }
    } catch (const IniFileError&) {
        // Any file error, including a failed save after the default was worked out, runs the
        // default function again.
        value = defaultValue();
    }
    // Unlike ReadConfigValue, INI values are added to the cache only while it is enabled.
    if (cacheEnabled_ && !neverCached)
        addToCache(sectionName, keyName, value);
    return value;
}

void SettingsStore::WriteIniValue(const QString& fileName, const QString& section, const QString& key,
                                  const QString& value) {
    IniFile file(iniPath(fileName));
    // Loading first keeps the file's other keys. IniFileError from load or save reaches the
    // caller.
    file.load();
    file.setValue(orPlaceholder(section), orPlaceholder(key), value);
    file.save(isDatabaseIni(fileName) ? IniFile::ownerOnlyPermissions() : IniFile::defaultPermissions());
}

QString SettingsStore::ReadDatabaseIniValue(const QString& section, const QString& key,
                                            const QString& defaultValue) {
    return ReadIniValue(profile_.databaseIniName(), section, key, defaultValue);
}

QString SettingsStore::ReadDatabaseIniValue(const QString& section, const QString& key,
                                            const std::function<QString()>& defaultValue) {
    return readIniValue(profile_.databaseIniName(), section, key, defaultValue);
}

void SettingsStore::WriteDatabaseIniValue(const QString& section, const QString& key, const QString& value) {
    WriteIniValue(profile_.databaseIniName(), section, key, value);
}

QString SettingsStore::ReadDefinitionValue(const QString& fileName, const QString& section,
                                           const QString& key, const QString& defaultValue) {
    const QString sectionName = orPlaceholder(section);
    const QString keyName = orPlaceholder(key);
    // An empty path means the name was rejected, so the default is returned and no file is
    // written.
    const QString path = DefinitionFile::Path(home_, fileName);
    if (path.isEmpty())
        return defaultValue;
    IniFile file(path);
    file.load();
    const QString value = file.value(sectionName, keyName).value_or(QString());
    // An empty stored value counts as missing and is overwritten with the default.
    if (!value.isEmpty())
        return value;
    file.setValue(sectionName, keyName, defaultValue);
    // Saved with the file's default permissions. Errors propagate, and definition values are never
    // cached.
    file.save();
    return defaultValue;
}

QString SettingsStore::readSetting(const QString& section, const QString& key, const QString& defaultValue) {
    // Message operations therefore share the config cache and the create-with-default behaviour.
    return ReadConfigValue(section, key, defaultValue);
}
