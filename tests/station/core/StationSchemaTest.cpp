// The station's own schema steps on a database made before the key write result column and the
// log's room index existed.
#include "StationSchema.h"
#include "KeyStationTestBed.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Asks the engine's own dialect whether the log has the result column, so the check works on
// either engine.
bool hasResultColumn(KeyStationTestBed& bed) {
    return bed.db.dialect().columnExists(bed.db, "ANAHTARLOG", "SONUC");
}

TEST(StationSchema, OlderDatabaseGetsTheResultColumnOnceAndRemembersIt) {
    KeyStationTestBed bed;
    // The row goes in before the column is dropped, so the re-added column has to come in empty
    // for rows that already exist.
    bed.db.exec("INSERT INTO ANAHTARLOG (ODANO, ANAHTARNO) VALUES ('101', 1)");
    bed.db.exec("ALTER TABLE ANAHTARLOG DROP COLUMN SONUC");
    ASSERT_FALSE(hasResultColumn(bed));

    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_TRUE(hasResultColumn(bed));
    EXPECT_TRUE(bed.scalar("SELECT SONUC FROM ANAHTARLOG").isNull()) << "an earlier row reads as unknown";
    // The step marks itself done with "1" under "Guncelleme YeniAlanlar"; "0" is the default read
    // when it never ran.
    EXPECT_EQ(bed.settings.ReadConfigValue("Guncelleme YeniAlanlar", "ANAHTARLOG SONUC Eklendi", "0"), "1");

    // Done once: the marker keeps the step from running again.
    bed.db.exec("ALTER TABLE ANAHTARLOG DROP COLUMN SONUC");
    // Second update with the column gone again: the marker alone decides, so nothing is added and
    // no status text or message appears.
    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_FALSE(hasResultColumn(bed));
    EXPECT_TRUE(bed.statusTexts.isEmpty());
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// The log's index for a room's keys: its columns in order, empty when there is none.
QStringList roomIndexColumns(KeyStationTestBed& bed) {
    QStringList columns;
    // Each engine is asked through its own catalogue, since the index definition is read
    // differently on each.
    if (bed.db.engine() == SqlEngine::Postgres) {
        // "CREATE INDEX ix_anahtarlog_odano ON public.anahtarlog USING btree (odano, anahtarlogid)"
        const QString definition = bed.db
                                       .scalar("SELECT pg_get_indexdef(oid) FROM pg_class "
                                               "WHERE relname = 'ix_anahtarlog_odano'")
                                       .toString();
        // The definition is cut after its last opening parenthesis and the closing one is chopped:
        // "(odano, anahtarlogid)" gives ODANO and ANAHTARLOGID. With no index the text is empty,
        // lastIndexOf gives -1 and the list stays empty.
        const qsizetype open = definition.lastIndexOf('(');
        if (open >= 0)
            for (const QString& column : definition.mid(open + 1).chopped(1).split(", "))
                columns << column.toUpper();
        return columns;
    }
    QSqlQuery rows =
        bed.db.execNative("SELECT name FROM pragma_index_info('IX_ANAHTARLOG_ODANO') ORDER BY seqno");
    while (rows.next())
        columns << rows.value(0).toString().toUpper();
    return columns;
}

TEST(StationSchema, TheLogGetsItsRoomIndexOnceNewDatabasesHaveItFromTheStart) {
    KeyStationTestBed bed;
    const QStringList columns{"ODANO", "ANAHTARLOGID"};
    EXPECT_EQ(roomIndexColumns(bed), columns) << "the creation script makes it";

    // Without the index the database looks like one made before it existed.
    bed.db.exec("DROP INDEX IX_ANAHTARLOG_ODANO");
    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_EQ(roomIndexColumns(bed), columns);
    EXPECT_EQ(bed.settings.ReadConfigValue("Guncelleme YeniAlanlar", "ANAHTARLOG ODANO Indeksi Eklendi", "0"),
              "1");

    bed.db.exec("DROP INDEX IX_ANAHTARLOG_ODANO");
    StationSchema::update(bed.db, bed.settings, bed.messages);
    // The marker is already "1", so the dropped index is not made again.
    EXPECT_EQ(roomIndexColumns(bed), QStringList()) << "done once";
    EXPECT_TRUE(bed.statusTexts.isEmpty());
}

TEST(StationSchema, DatabaseWithoutTheStationTablesIsLeftAsItIs) {
    KeyStationTestBed bed;
    // With no log table the steps must neither run nor set their markers.
    bed.db.exec("DROP TABLE ANAHTARLOG");
    StationSchema::update(bed.db, bed.settings, bed.messages);
    EXPECT_FALSE(bed.db.dialect().tableExists(bed.db, "ANAHTARLOG"));
    // The markers stay "0", so the steps are tried on a later start once the tables exist.
    for (const char* marker : {"ANAHTARLOG SONUC Eklendi", "ANAHTARLOG ODANO Indeksi Eklendi"})
        EXPECT_EQ(bed.settings.ReadConfigValue("Guncelleme YeniAlanlar", marker, "0"), "0")
            << "tried again once the tables are there: " << marker;
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

} // namespace
