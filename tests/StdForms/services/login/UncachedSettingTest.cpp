/*
 * Checks that SettingsStore::ReadConfigValueUncached reads the database on every call and returns
 * std::nullopt when the read fails. ReadConfigValue, in contrast, serves cached values and falls
 * back to the default. The cache is switched on so that the two paths can be told apart.
 */
#include "SettingsStoreBed.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Passwords are read past the cache: a failed read gives nothing rather than the default.
TEST(SettingsStore, UncachedReadTellsAFailedReadApart) {
    TestDatabase database(TestDatabase::Content::HotelSchema);
    SettingsStoreBed bed;
    bed.db.setParameters(database.parameters());
    SettingsStore& store = bed.settings;
    TVelmoraDB& db = bed.db;
    store.setCacheEnabled(true);

    // A missing key is created with its default "" and reported as that value, not as nullopt.
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::optional<QString>(""))
        << "a missing value is created with its default";
    store.WriteConfigValue("Sistem", "Sistem Şifresi", "S1");
    EXPECT_EQ(store.ReadConfigValue("Sistem", "Sistem Şifresi", ""), "S1");
    // The row is changed behind the store's back: the cached read still gives S1 while the
    // uncached one sees S2.
    db.exec("UPDATE CONFIG SET VALUESTR='S2' WHERE KEYNAME='Sistem Şifresi'");
    EXPECT_EQ(store.ReadConfigValue("Sistem", "Sistem Şifresi", ""), "S1") << "cached";
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::optional<QString>("S2"));

    db.exec("DROP TABLE CONFIG");
    // The cache is cleared after the drop, so the cached read below has to reach the missing
    // table.
    store.ClearSettingsCache();
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::nullopt);
    EXPECT_EQ(store.ReadConfigValue("Sistem", "Sistem Şifresi", ""), "") << "the cached read falls back";
    EXPECT_EQ(store.ReadConfigValueUncached("Sistem", "Sistem Şifresi", ""), std::nullopt)
        << "not fooled by the default the cached read kept";
}

} // namespace
