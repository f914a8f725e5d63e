/*
 * Tests the CONFIG-table side of the settings store against a TestDatabase with the hotel schema.
 * A read creates a missing row with its default under the program name, which these checks take to
 * be RIROR. The cache matches names by joining section and key with a blank and ignoring case.
 * Workstation settings put the computer name before the section. Failed inserts and reads are
 * reported as a message dialog, status bar panel 0 text, or a plain message. Helpers query and
 * change CONFIG directly, bypassing the store, so cache effects can be seen.
 */
#include "SettingsCatalogue.h"
#include "SettingsStoreBed.h"
#include "SqlError.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsStoreConfigTest : public testing::Test, protected SettingsStoreBed {
protected:
    SettingsStoreConfigTest() {
        // Points the shared db at the test database. The status sink keeps each panel's latest
        // text in status, so tests can check what reached the status bar.
        db.setParameters(database.parameters());
        messages.setStatusSink([this](int panel, const QString& text) { status[panel] = text; });
        settings.setComputerName(u"ISTASYON1"_qs);
    }

    qint64 rowCount(const QString& program, const QString& section, const QString& key) {
        return db
            .scalar(u"SELECT COUNT(*) FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"_qs,
                    {program, section, key})
            .toLongLong();
    }

    QVariant storedValue(const QString& section, const QString& key, const QString& program = u"RIROR"_qs) {
        return db.scalar(u"SELECT VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?"_qs,
                         {program, section, key});
    }

    void changeStoredValue(const QString& section, const QString& key, const QString& value) {
        // Changes every program's row for this section and key behind the store's back, so a later
        // read shows whether it went to the table or the cache.
        db.exec(u"UPDATE CONFIG SET VALUESTR=? WHERE SECTIONSTR=? AND KEYNAME=?"_qs, {value, section, key});
    }

    // Makes the database refuse to insert a CONFIG row with the given value.
    void refuseInsertOf(const QString& value) {
        // Both branches refuse an insert whose value matches. SQLite aborts from a trigger; the
        // other engine needs a plpgsql function that its trigger calls.
        if (db.engine() == SqlEngine::Sqlite) {
            db.execNative(u"CREATE TRIGGER CONFIG_REFUSE BEFORE INSERT ON CONFIG WHEN NEW.VALUESTR = "_qs +
                          u"'"_qs + value + u"' BEGIN SELECT RAISE(ABORT, 'insert refused'); END"_qs);
        } else {
            db.execNative(u"CREATE FUNCTION config_refuse() RETURNS trigger AS $$ BEGIN "
                          u"IF NEW.valuestr = '"_qs +
                          value +
                          u"' THEN RAISE EXCEPTION 'insert refused'; END IF; RETURN NEW; END $$ "
                          u"LANGUAGE plpgsql"_qs);
            db.execNative(u"CREATE TRIGGER config_refuse BEFORE INSERT ON config FOR EACH ROW "
                          u"EXECUTE FUNCTION config_refuse()"_qs);
        }
    }

    TestDatabase database{TestDatabase::Content::HotelSchema};
    QMap<int, QString> status;
};

TEST_F(SettingsStoreConfigTest, MissingSettingIsCreatedWithItsDefaultAndKeepsIt) {
    // The first read creates the row with "0". Later reads return the stored value whatever
    // default they pass, and a second program name gets its own row.
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Form Adı Kaydet Modu"_qs, u"0"_qs), u"0"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Form Adı Kaydet Modu"_qs, u"1"_qs), u"0"_qs);
    EXPECT_EQ(rowCount(u"RIROR"_qs, u"Sistem"_qs, u"Form Adı Kaydet Modu"_qs), 1);

    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Form Adı Kaydet Modu"_qs, u"5"_qs, u"DIGER"_qs),
              u"5"_qs);
    EXPECT_EQ(storedValue(u"Sistem"_qs, u"Form Adı Kaydet Modu"_qs, u"DIGER"_qs), u"5"_qs);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SettingsStoreConfigTest, CacheSwitchDecidesWhetherReadsGoToTheTable) {
    EXPECT_FALSE(settings.ClearSettingsCache()) << "no cache before the first read";
    // This read happens with the switch off, yet once the switch is on its "TL" comes back in
    // place of the table's "TRY". Reads fill the cache either way, and the switch decides only
    // whether the cache is consulted.
    settings.ReadConfigValue(u"TL"_qs, u"TL Kodu"_qs, u"TL"_qs);
    changeStoredValue(u"TL"_qs, u"TL Kodu"_qs, u"TRY"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"TL"_qs, u"TL Kodu"_qs, u"TL"_qs), u"TRY"_qs) << "switch off";

    settings.setCacheEnabled(true);
    EXPECT_EQ(settings.ReadConfigValue(u"tl"_qs, u"tl kodu"_qs, u"TL"_qs), u"TL"_qs)
        << "the first value read stays cached, names without regard to case";
    EXPECT_TRUE(settings.ClearSettingsCache());
    EXPECT_EQ(settings.ReadConfigValue(u"TL"_qs, u"TL Kodu"_qs, u"TL"_qs), u"TRY"_qs);

    // The write updates the existing row instead of adding one, and drops the cache entry so the
    // next read goes to the table.
    settings.WriteConfigValue(u"TL"_qs, u"TL Kodu"_qs, u"EUR"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"TL"_qs, u"TL Kodu"_qs, u"TL"_qs), u"EUR"_qs)
        << "a write drops its entry";
    EXPECT_EQ(rowCount(u"RIROR"_qs, u"TL"_qs, u"TL Kodu"_qs), 1);
}

TEST_F(SettingsStoreConfigTest, CachedNamesIgnoreTheCaseOfTurkishLettersToo) {
    settings.setCacheEnabled(true);
    EXPECT_EQ(settings.ReadConfigValue(u"Görünüm"_qs, u"Şablon Çizgisi"_qs, u"1"_qs), u"1"_qs);
    // Upper case of ö, ş and ü matches too. "Görünü" plus a blank plus "m Şablon Çizgisi" gives
    // "Görünü m Şablon Çizgisi", which differs from "Görünüm Şablon Çizgisi".
    EXPECT_EQ(settings.ReadConfigValue(u"GÖRÜNÜM"_qs, u"şablon çizgisi"_qs, u"2"_qs), u"1"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"Görünüm"_qs, u"Şablon Çizgis"_qs, u"3"_qs), u"3"_qs)
        << "a shorter key";
    EXPECT_EQ(settings.ReadConfigValue(u"Görünü"_qs, u"m Şablon Çizgisi"_qs, u"4"_qs), u"4"_qs)
        << "the blank between section and key is part of the name";
}

TEST_F(SettingsStoreConfigTest, SettingsWhoseJoinedNamesAreEqualShareOneCacheEntry) {
    settings.setCacheEnabled(true);
    // "Gorunum " plus a blank plus "Koyu" and "Gorunum" plus a blank plus " Koyu" both give
    // "Gorunum  Koyu" with two blanks, so the second read hits the first one's entry.
    EXPECT_EQ(settings.ReadConfigValue(u"Gorunum "_qs, u"Koyu"_qs, u"1"_qs), u"1"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"Gorunum"_qs, u" Koyu"_qs, u"2"_qs), u"1"_qs);
    EXPECT_EQ(rowCount(u"RIROR"_qs, u"Gorunum"_qs, u" Koyu"_qs), 0) << "answered from the cache";

    settings.setCacheEnabled(false);
    EXPECT_EQ(settings.ReadConfigValue(u"Gorunum"_qs, u" Koyu"_qs, u"2"_qs), u"2"_qs);
}

TEST_F(SettingsStoreConfigTest, WorkstationSettingsCarryTheComputerName) {
    EXPECT_EQ(settings.ReadWorkstationConfigValue(u"Printer"_qs, u"Port"_qs, u"LPT1"_qs), u"LPT1"_qs);
    settings.WriteWorkstationConfigValue(u"Printer"_qs, u"Port"_qs, u"LPT2"_qs);
    // The stored section is the computer name, a hyphen and the given section.
    EXPECT_EQ(storedValue(u"ISTASYON1-Printer"_qs, u"Port"_qs), u"LPT2"_qs);
    EXPECT_EQ(settings.ReadWorkstationConfigValue(u"Printer"_qs, u"Port"_qs, u"LPT1"_qs), u"LPT2"_qs);
}

TEST_F(SettingsStoreConfigTest, QuotesAndStatementTextsAreStoredAsPlainText) {
    const QString section = u"O'Neil"_qs;
    const QString key = u"a'); DELETE FROM CONFIG; --"_qs;
    const QString value = u"x' OR '1'='1"_qs;
    // An unrelated row is written first, and the check after the odd names shows it is still
    // there.
    settings.ReadConfigValue(u"Sistem"_qs, u"Kalıcı"_qs, u"1"_qs);
    // Section, key and value with quotes and statement text come back unchanged and show no
    // message.
    EXPECT_EQ(settings.ReadConfigValue(section, key, value), value);
    settings.WriteConfigValue(section, key, value + u"!"_qs);
    EXPECT_EQ(settings.ReadConfigValue(section, key, u"?"_qs), value + u"!"_qs);
    EXPECT_EQ(storedValue(u"Sistem"_qs, u"Kalıcı"_qs), u"1"_qs);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SettingsStoreConfigTest, FailedInsertOfAWriteKeepsTheOldRow) {
    settings.WriteConfigValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs, u"1"_qs);
    settings.setCacheEnabled(true);
    settings.ReadConfigValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs, u"1"_qs);
    refuseInsertOf(u"boom"_qs);

    // The refused insert leaves the earlier row in place, so the write's steps are undone
    // together. The database's error text reaches one message dialog.
    settings.WriteConfigValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs, u"boom"_qs);

    EXPECT_EQ(storedValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs), u"1"_qs);
    ASSERT_EQ(messages.texts(MessageKind::MessageDialog).size(), 1);
    EXPECT_TRUE(messages.texts(MessageKind::MessageDialog).first().contains(u"insert refused"_qs));
    changeStoredValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs, u"0"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs, u"1"_qs), u"0"_qs)
        << "the cache entry is dropped even when the write failed";
    settings.WriteConfigValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs, u"1"_qs);
    EXPECT_EQ(storedValue(u"Sistem"_qs, u"MDI Sistem Std Olarak Aktif"_qs), u"1"_qs)
        << "no transaction left open";
}

// A read that must create its row but is refused still returns the default. The failure goes only
// to status panel 0, not to a dialog.
TEST_F(SettingsStoreConfigTest, FailedInsertOfAReadGoesToTheStatusBarAndGivesTheDefault) {
    refuseInsertOf(u"boom"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Yeni"_qs, u"boom"_qs), u"boom"_qs);
    ASSERT_TRUE(status.contains(0));
    EXPECT_TRUE(status[0].startsWith(u"Config tablosuna yazilamadi: "_qs)) << status[0].toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Two stations starting at the same moment on a new database both miss a setting and create it: the
// one that comes second reads the row of the first, and nothing reaches its status bar.
TEST_F(SettingsStoreConfigTest, ASettingAnotherStationCreatesMeanwhileIsReadNotCreatedTwice) {
    SettingsStoreBed other;
    other.db.setParameters(database.parameters());
    bool raced = false;
    // The hook runs before each statement. On the first insert into CONFIG, the other station's
    // store creates the row with "2", so our insert meets an existing row and the store returns
    // the other station's value. raced keeps the race to one round.
    db.setWillExecuteHook([&](const QString& statement) {
        if (!raced && statement.startsWith(u"INSERT INTO CONFIG"_qs)) {
            raced = true;
            other.settings.ReadConfigValue(u"Sistem"_qs, u"Yeni"_qs, u"2"_qs);
        }
    });
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Yeni"_qs, u"1"_qs), u"2"_qs);
    // Cleared because the hook captures locals of this test.
    db.setWillExecuteHook({});
    EXPECT_TRUE(raced);
    EXPECT_FALSE(status.contains(0)) << status.value(0).toStdString();
    EXPECT_EQ(rowCount(u"RIROR"_qs, u"Sistem"_qs, u"Yeni"_qs), 1);
}

TEST_F(SettingsStoreConfigTest, FailedReadShowsAMessageOnceAndGivesTheDefault) {
    // With CONFIG gone, the read fails, shows one plain message and returns the default. That
    // value is cached, so the second read returns "1" and does not try again.
    db.exec(u"DROP TABLE CONFIG"_qs);
    settings.setCacheEnabled(true);
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Parametreleri Hafızada Tut"_qs, u"1"_qs), u"1"_qs);
    EXPECT_EQ(settings.ReadConfigValue(u"Sistem"_qs, u"Parametreleri Hafızada Tut"_qs, u"0"_qs), u"1"_qs)
        << "the value obtained is cached, the read is not retried";
    EXPECT_EQ(messages.texts(MessageKind::PlainMessage).size(), 1);
    EXPECT_FALSE(status.contains(0)) << "nothing is inserted after a failed read";
}

TEST_F(SettingsStoreConfigTest, ReportedErrorsCreateTheirSettingsWithTheCatalogueDefaults) {
    // ReportError reads its Error Handling switches through the store, creating each row with its
    // catalogue default. Once the show switch is written as "0", the next report shows nothing.
    messages.setSettingsReader(&settings);
    messages.ReportError(u"Deneme hatası"_qs);
    EXPECT_EQ(messages.texts(MessageKind::Error), QStringList{u"Deneme hatası"_qs});
    for (const SettingDefinition& setting : SettingsCatalogue::all()) {
        if (setting.section == u"Error Handling"_qs) {
            EXPECT_EQ(storedValue(setting.section, setting.key), setting.defaultValue)
                << setting.key.toStdString();
        }
    }

    settings.WriteConfigValue(u"Error Handling"_qs, u"Error Mesajlarini Goster"_qs, u"0"_qs);
    messages.clearShown();
    messages.ReportError(u"İkinci hata"_qs);
    EXPECT_TRUE(messages.shown().isEmpty());
}

} // namespace
