/*
 * Tests the file side of the settings store: per-name .Ini files under home, Database.Ini, and
 * definition files with the .Tnm extension in the Tnm folder. inFile reloads a file from disk to
 * see what the store wrote, and writeFile lays down raw bytes before a read. The tests cover
 * writing missing values with their defaults, the XXX name used for an empty section or key, the
 * cache switch, unreadable files, definition names outside the folder, and uniqueness in the
 * settings catalogue.
 */
#include "IniFile.h"
#include "IniFileError.h"
#include "SettingsCatalogue.h"
#include "SettingsStoreBed.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file settings need no database: the connection is never opened.
class SettingsStoreFileTest : public testing::Test, protected SettingsStoreBed {
protected:
    std::optional<QString> inFile(const QString& relativePath, const QString& section, const QString& key) {
        IniFile file(home.filePath(relativePath));
        file.load();
        return file.value(section, key);
    }

    void writeFile(const QString& relativePath, const QByteArray& bytes) {
        QFile file(home.filePath(relativePath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written bytes as given, with no encoding step, so the file holds exactly the text shown.
        file.write(bytes);
    }
};

TEST_F(SettingsStoreFileTest, MissingIniValueIsWrittenWithTheDefault) {
    writeFile(u"Kasa.Ini"_qs, "[Yazici]\nPort=\nEski=xyz123\n");
    struct Case {
        QString section, key, defaultValue, expected, fileSection, fileKey;
    };
    const Case cases[] = {
        {u"Yazici"_qs, u"Port"_qs, u"LPT1"_qs, QString(), u"Yazici"_qs, u"Port"_qs},  // present but empty
        {u"Yazici"_qs, u"Eski"_qs, u"9600"_qs, u"9600"_qs, u"Yazici"_qs, u"Eski"_qs}, // "xyz123" is missing
        {u"Yazici"_qs, u"Hız Ayarı"_qs, u"19200"_qs, u"19200"_qs, u"Yazici"_qs, u"Hız Ayarı"_qs},
        {u"Yazici"_qs, QString(), u"boş anahtar"_qs, u"boş anahtar"_qs, u"Yazici"_qs, u"XXX"_qs},
        {QString(), u"Anahtar"_qs, u"boş bölüm"_qs, u"boş bölüm"_qs, u"XXX"_qs, u"Anahtar"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.ReadIniValue(u"Kasa"_qs, c.section, c.key, c.defaultValue), c.expected)
            << c.key.toStdString();
        EXPECT_EQ(inFile(u"Kasa.Ini"_qs, c.fileSection, c.fileKey), c.expected) << c.key.toStdString();
    }
    // The empty key now maps to the stored XXX value, so the new default is ignored.
    EXPECT_EQ(settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, QString(), u"başka"_qs), u"boş anahtar"_qs);
}

TEST_F(SettingsStoreFileTest, IniValuesAreCachedOnlyWhileTheSwitchIsOnAndNeverForDatabaseFiles) {
    settings.WriteIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"LPT1"_qs);
    settings.WriteDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"0"_qs);
    settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"?"_qs);
    settings.WriteIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"LPT2"_qs);
    EXPECT_EQ(settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"?"_qs), u"LPT2"_qs)
        << "switch off";

    // With the switch on, reads fill the cache and writes leave it alone, so the Kasa read still
    // gives LPT2 until ClearSettingsCache. Database.Ini is read from the file every time, which is
    // why its write of "1" shows at once.
    settings.setCacheEnabled(true);
    settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"?"_qs);
    settings.ReadDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"1"_qs);
    settings.WriteIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"LPT3"_qs);
    settings.WriteDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"1"_qs);

    EXPECT_EQ(settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"?"_qs), u"LPT2"_qs)
        << "a write does not touch the cache";
    EXPECT_EQ(settings.ReadDatabaseIniValue(u"Database"_qs, u"SQL Server 2000"_qs, u"?"_qs), u"1"_qs);
    EXPECT_TRUE(settings.ClearSettingsCache());
    EXPECT_EQ(settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"?"_qs), u"LPT3"_qs);
}

TEST_F(SettingsStoreFileTest, UnreadableIniFileGivesTheDefaultAndIsLeftAlone) {
    // A folder where the file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(home.filePath(u"Kasa.Ini"_qs)));
    // A folder at the file's path: the read quietly returns the default, while the write throws
    // IniFileError.
    EXPECT_EQ(settings.ReadIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"LPT1"_qs), u"LPT1"_qs);
    EXPECT_THROW(settings.WriteIniValue(u"Kasa"_qs, u"Yazici"_qs, u"Port"_qs, u"LPT1"_qs), IniFileError);
}

TEST_F(SettingsStoreFileTest, DefinitionValueReplacesAnEmptyOne) {
    QDir().mkpath(home.filePath(u"Tnm"_qs));
    writeFile(u"Tnm/ODALAR.Tnm"_qs, "[Kolonlar]\nODANO=\nTIPI=Tip\n");
    // An empty definition value is replaced by the default and written back, a non-empty one is
    // kept, and an empty key uses XXX.
    EXPECT_EQ(settings.ReadDefinitionValue(u"ODALAR"_qs, u"Kolonlar"_qs, u"ODANO"_qs, u"Oda No"_qs),
              u"Oda No"_qs);
    EXPECT_EQ(settings.ReadDefinitionValue(u"ODALAR"_qs, u"Kolonlar"_qs, u"TIPI"_qs, u"Oda Tipi"_qs),
              u"Tip"_qs);
    EXPECT_EQ(settings.ReadDefinitionValue(u"ODALAR"_qs, u"Kolonlar"_qs, QString(), u"x"_qs), u"x"_qs);
    EXPECT_EQ(inFile(u"Tnm/ODALAR.Tnm"_qs, u"Kolonlar"_qs, u"ODANO"_qs), u"Oda No"_qs);
    EXPECT_EQ(inFile(u"Tnm/ODALAR.Tnm"_qs, u"Kolonlar"_qs, u"XXX"_qs), u"x"_qs);

    QDir().mkpath(home.filePath(u"Tnm/BOZUK.Tnm"_qs)); // a folder where the definition file would be
    // Unlike ReadIniValue, a definition file that cannot be read throws IniFileError instead of
    // giving the default.
    EXPECT_THROW(settings.ReadDefinitionValue(u"BOZUK"_qs, u"Kolonlar"_qs, u"ODANO"_qs, u"x"_qs),
                 IniFileError);
}

TEST_F(SettingsStoreFileTest, DefinitionNameLeavingTheFolderGivesTheDefaultAndWritesNothing) {
    QDir().mkpath(home.filePath(u"Tnm/Alt"_qs));
    // A slash, a parent step or a backslash in the name gives the default, and no file is created
    // inside or outside Tnm.
    for (const QString& name : {u"Alt/ODALAR"_qs, u"../ODALAR"_qs, u"Alt\\ODALAR"_qs})
        EXPECT_EQ(settings.ReadDefinitionValue(name, u"Kolonlar"_qs, u"ODANO"_qs, u"x"_qs), u"x"_qs)
            << name.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath(u"Tnm/Alt/ODALAR.Tnm"_qs)));
    EXPECT_FALSE(QFile::exists(home.filePath(u"ODALAR.Tnm"_qs)));
}

TEST_F(SettingsStoreFileTest, CatalogueListsEverySettingOnce) {
    QSet<QString> seen;
    for (const SettingDefinition& setting : SettingsCatalogue::all()) {
        // Place, section and key together identify a setting; each must appear only once and name
        // at least one reader.
        const QString name =
            QString::number(int(setting.place)) + u'|' + setting.section + u'|' + setting.key;
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        EXPECT_FALSE(setting.readBy.isEmpty()) << name.toStdString();
    }
}

} // namespace
