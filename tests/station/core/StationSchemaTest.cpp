// The station's own schema step on a database made before the key write result column existed.
#include "StationSchema.h"
#include "KeyStationTestBed.h"

#include <gtest/gtest.h>

namespace {

bool hasResultColumn(KeyStationTestBed& bed) {
    return bed.db.dialect().columnExists(bed.db, "ANAHTARLOG", "SONUC");
}

TEST(StationSchema, OlderDatabaseGetsTheResultColumnOnceAndRemembersIt) {
    KeyStationTestBed bed;
    bed.db.exec("INSERT INTO ANAHTARLOG (ODANO, ANAHTARNO) VALUES ('101', 1)");
    bed.db.exec("ALTER TABLE ANAHTARLOG DROP COLUMN SONUC");
    ASSERT_FALSE(hasResultColumn(bed));

    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_TRUE(hasResultColumn(bed));
    EXPECT_TRUE(bed.scalar("SELECT SONUC FROM ANAHTARLOG").isNull()) << "an earlier row reads as unknown";
    EXPECT_EQ(bed.settings.ReadConfigValue("Guncelleme YeniAlanlar", "ANAHTARLOG SONUC Eklendi", "0"), "1");

    // Done once: the marker keeps the step from running again.
    bed.db.exec("ALTER TABLE ANAHTARLOG DROP COLUMN SONUC");
    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_FALSE(hasResultColumn(bed));
    EXPECT_TRUE(bed.statusTexts.isEmpty());
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

TEST(StationSchema, DatabaseWithoutTheStationTablesIsLeftAsItIs) {
    KeyStationTestBed bed;
    bed.db.exec("DROP TABLE ANAHTARLOG");
    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_FALSE(bed.db.dialect().tableExists(bed.db, "ANAHTARLOG"));
    EXPECT_EQ(bed.settings.ReadConfigValue("Guncelleme YeniAlanlar", "ANAHTARLOG SONUC Eklendi", "0"), "0")
        << "tried again once the tables are there";
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

} // namespace
