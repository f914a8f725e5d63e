#include "ApplicationProfile.h"
#include "ManualClock.h"
#include "ScriptedMessageService.h"
#include "SettingsStore.h"
#include "StationHome.h"
#include "TVelmoraDB.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Passwords are read past the cache: a failed read gives nothing rather than the default.
TEST(SettingsStore, UncachedReadTellsAFailedReadApart) {
    TestDatabase database(TestDatabase::Content::HotelSchema);
    TVelmoraDB db;
    db.setParameters(database.parameters());
    QTemporaryDir folder;
    StationHome home(folder.path());
    ManualClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    ScriptedMessageService messages(home, clock);
    const ApplicationProfile profile = ApplicationProfile::station();
    SettingsStore store(db, messages, home, profile);
    store.setCacheEnabled(true);

    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::optional<QString>(""))
        << "a missing value is created with its default";
    store.WriteConfigValue("Sistem", "Sistem Şifresi", "S1");
    EXPECT_EQ(store.ReadConfigValue("Sistem", "Sistem Şifresi", ""), "S1");
    db.exec("UPDATE CONFIG SET VALUESTR='S2' WHERE KEYNAME='Sistem Şifresi'");
    EXPECT_EQ(store.ReadConfigValue("Sistem", "Sistem Şifresi", ""), "S1") << "cached";
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::optional<QString>("S2"));

    db.exec("DROP TABLE CONFIG");
    store.ClearSettingsCache();
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::nullopt);
    EXPECT_EQ(store.ReadConfigValue("Sistem", "Sistem Şifresi", ""), "") << "the cached read falls back";
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::nullopt)
        << "not fooled by the default the cached read kept";
}

} // namespace
