// The shared data module's start-up on a hotel database.
#include "TFSDM.h"
#include "ManualClock.h"
#include "SchemaMaintenance.h"
#include "ScriptedMessageService.h"
#include "SettingsCatalogue.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StatementLog.h"
#include "StationHome.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The members are built in declaration order: home needs homeFolder's path, and messages needs
// home and clock. setupName gives each test its own setup database on a shared server.
struct DataModuleBed {
    TestDatabase database{TestDatabase::Content::HotelSchema};
    QTemporaryDir homeFolder;
    StationHome home{homeFolder.path()};
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0))};
    ScriptedMessageService messages{home, clock};
    ApplicationProfile profile = ApplicationProfile::station();
    QString setupName = TestDatabase::uniqueName();

    // The manual clock is current while the bed lives. The destructor clears it and, on Postgres,
    // drops the setup database made under setupName.
    DataModuleBed() { Clock::setCurrent(&clock); }
    ~DataModuleBed() {
        Clock::setCurrent(nullptr);
        if (TestDatabase::engine() == SqlEngine::Postgres) {
            SqlConnection server(database.serverParameters());
            if (server.dialect().databaseExists(server, setupName))
                server.dialect().dropDatabase(server, setupName);
        }
    }

    // The command line that names the test's database: a file, or database, server and login.
    QStringList CommandLine() const {
        // SQLite is named by its file path alone. A server is named by database, "host:port" and
        // user.
        const SqlConnectionParameters p = database.parameters();
        if (p.engine == SqlEngine::Sqlite)
            return {p.filePath};
        return {p.database, p.host + QLatin1Char(':') + QString::number(p.port), p.user};
    }

    // The setup name and the connect hook are set before any test calls Start, so DBSetup connects
    // to this test's own database.
    std::unique_ptr<TFSDM> Create() {
        auto dataModule = std::make_unique<TFSDM>(messages, home, profile, CommandLine());
        // The setup database of this test gets a name of its own on the shared server.
        dataModule->Schema().SetupDatabaseName = setupName;
        SqlConnectionParameters setup = database.parameters();
        setup.database = setupName;
        dataModule->DBSetup().setBeforeConnect([setup](SqlConnection& c) { c.setParameters(setup); });
        return dataModule;
    }
};

// Reads one CONFIG value by section and key, as text.
QString Config(TFSDM& dm, const char* section, const char* key) {
    return dm.DB()
        .scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"),
                {QString::fromUtf8(section), QString::fromUtf8(key)})
        .toString();
}
} // namespace

TEST(TFSDM, StartUpReadsItsSettingsAndPreparesTheDatabase) {
    DataModuleBed bed;
    auto dm = bed.Create();
    dm->Settings().WriteConfigValue(QStringLiteral("Sistem"), QStringLiteral("UZUNSQL Log tutma aktif"),
                                    QStringLiteral("1"));
    dm->Settings().WriteConfigValue(QStringLiteral("Sistem"),
                                    QStringLiteral("UZUNSQL logu icin alt limit (3 sn.)"),
                                    QStringLiteral("üç"));
    dm->Settings().WriteConfigValue(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("try"));
    // The values written above are read here: "üç" is no number and gives 3 seconds, and "try" is
    // upper-cased to TRY, which is found in DOVIZ.
    dm->Start();

    EXPECT_TRUE(dm->Log().LongStatementLogOn);
    EXPECT_EQ(dm->Log().LongStatementSeconds, 3);
    EXPECT_EQ(dm->LocalCurrencyCode, QStringLiteral("TRY"));
    EXPECT_EQ(dm->DB().scalar(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='TRY'")).toString(),
              QStringLiteral("TURK LIRASI"));
    EXPECT_EQ(dm->ListRowLimit, QStringLiteral("1000"));
    EXPECT_EQ(dm->UserLanguage, QStringLiteral("tr"));
    EXPECT_TRUE(dm->Settings().cacheEnabled());
    EXPECT_TRUE(dm->Statements().q.eDontExc);
    EXPECT_TRUE(QDir(bed.home.root() + QStringLiteral("LANG")).exists());
    EXPECT_TRUE(QDir(bed.home.root() + QStringLiteral("TSR")).exists());
    // every setting read at start-up is now in CONFIG with its default
    EXPECT_EQ(Config(*dm, "Sistem", "Parametreleri Hafızada Tut"), QStringLiteral("1"));
    EXPECT_EQ(Config(*dm, "Yetkilendirme", "Güvenlik Sistemi Devrede"), QStringLiteral("0"));
    EXPECT_EQ(Config(*dm, "Sistem", "Ekranda Listeler Koyu Formatta Gorunsun"), QStringLiteral("0"));

    // Only on Postgres are the LOGLISTESI view made and its marker stored. The setup database's
    // LANGCODE also holds 8 rows there.
    const bool server = dm->DB().engine() == SqlEngine::Postgres;
    // the schema steps work on the server database only
    EXPECT_EQ(Config(*dm, "Guncelleme", "LOGLISTESI 2 Olusturuldu"),
              server ? QStringLiteral("1") : QString());
    if (server) {
        EXPECT_TRUE(dm->DB().dialect().viewExists(dm->DB(), QStringLiteral("LOGLISTESI")));
        EXPECT_EQ(dm->DBSetup().scalar(QStringLiteral("SELECT COUNT(*) FROM LANGCODE")).toInt(), 8);
    }
    // Start must show no message at all; any shown text fails the test.
    for (const auto& shown : bed.messages.shown())
        ADD_FAILURE() << shown.text.toStdString();
}

// The list row limit reaches the list statements as a number: a value that is none gives the
// default and one message naming the setting; blank means no limit.
TEST(TFSDM, ListRowLimitIsANumberOrTheDefault) {
    struct Case {
        const char* stored;
        const char* limit;
        bool told;
    };
    // " 250 " is trimmed to 250, and blank stays blank with no message. Zero, a value past the
    // integer range and text with other characters each give 1000 and one dialog.
    const Case cases[] = {{" 250 ", "250", false},
                          {"", "", false},
                          {"0", "1000", true},
                          {"99999999999", "1000", true},
                          {"1; DROP TABLE LOG", "1000", true}};
    for (const Case& c : cases) {
        DataModuleBed bed;
        auto dm = bed.Create();
        dm->Settings().WriteConfigValue(QStringLiteral("DataSet"),
                                        QStringLiteral("Listelerde Std Kayit Sayisi"),
                                        QString::fromUtf8(c.stored));
        dm->Start();
        EXPECT_EQ(dm->ListRowLimit, QString::fromUtf8(c.limit)) << c.stored;
        const QStringList told = bed.messages.texts(MessageKind::MessageDialog);
        if (c.told) {
            ASSERT_EQ(told.size(), 1) << c.stored;
            EXPECT_EQ(told[0],
                      QStringLiteral("'%1' geçerli bir tam sayı değil (DataSet / Listelerde Std Kayit "
                                     "Sayisi); yerine 1000 kullanılıyor.")
                          .arg(QString::fromUtf8(c.stored)));
        } else {
            EXPECT_EQ(told, QStringList()) << c.stored;
        }
    }
}

// Every setting the start-up reads is listed in the catalogue with the default it uses.
TEST(TFSDM, StartUpReadsOnlyCataloguedSettings) {
    DataModuleBed bed;
    auto dm = bed.Create();
    dm->Start();
    // Workstation settings are stored under the computer name and a dash. The prefix is cut off
    // before the catalogue lookup.
    const QString workstation = dm->Settings().computerName() + QLatin1Char('-');
    QSqlQuery rows = dm->DB().exec(QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG"));
    int count = 0;
    while (rows.next()) {
        QString section = rows.value(0).toString();
        if (section.startsWith(QStringLiteral("Guncelleme")))
            continue; // one-time schema markers
        SettingPlace place = SettingPlace::Config;
        if (section.startsWith(workstation)) {
            section = section.mid(workstation.size());
            place = SettingPlace::WorkstationConfig;
        }
        const auto listed = SettingsCatalogue::find(place, section, rows.value(1).toString());
        ASSERT_TRUE(listed.has_value())
            << section.toStdString() << " / " << rows.value(1).toString().toStdString();
        // The stored value must equal the catalogue default, because a fresh start writes each
        // setting it reads with its default.
        EXPECT_EQ(listed->defaultValue, rows.value(2).toString()) << rows.value(1).toString().toStdString();
        ++count;
    }
    EXPECT_GT(count, 10); // the start-up settings were all looked at
}

// Datasets without a connection of their own work on DB; an empty currency list is filled.
TEST(TFSDM, DatasetsUseItsDatabase) {
    DataModuleBed bed;
    auto dm = bed.Create();
    dm->Start();
    dm->DB().exec(QStringLiteral("DELETE FROM DOVIZ"));
    // DOVIZ was emptied, and opening tDOVIZ fills it again with TL, USD, EURO and GBP in that
    // order.
    dm->tDOVIZ().Open();
    QStringList codes;
    for (dm->tDOVIZ().First(); !dm->tDOVIZ().Eof(); dm->tDOVIZ().Next())
        codes << dm->tDOVIZ().FieldByName(QStringLiteral("KODU")).AsString();
    EXPECT_EQ(codes, (QStringList{"TL", "USD", "EURO", "GBP"}));

    TDDSet set;
    set.eTableName = QStringLiteral("DOVIZ");
    set.eFilter = QStringLiteral("KODU='USD'");
    // The set has no connection of its own, yet it opens on the data module's DB.
    set.Open();
    EXPECT_EQ(set.RecordCount(), 1);

    dm.reset();
    TDDSet orphan;
    orphan.eTableName = QStringLiteral("DOVIZ");
    // With the data module destroyed, a set with no connection has no database and throws
    // SqlError.
    EXPECT_THROW(orphan.Open(), SqlError);
}
