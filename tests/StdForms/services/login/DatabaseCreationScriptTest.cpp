/*
 * Checks that DatabaseCreationScript::Batches splits script lines into batches, each closed by a
 * line starting with GO. It replaces OTELADI with the database name and DATADIR with the folder,
 * and leaves out the lines after the last GO.
 */
#include "DatabaseCreationScript.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseCreationScript, BatchesEndAtGoAndGetThePlaceholders) {
    const QStringList lines = {
        "CREATE DATABASE OTELADI",          // 0
        "  LOCATION 'DATADIR/OTELADI.dat'", // 1
        "GO",                               // 2
        "USE OTELADI",                      // 3
        "GO -- second",                     // 4
        "CREATE TABLE LEFTOVER (A INT)",    // 5: after the last GO, never sent
    };
    // OTELADI becomes HOTEL2, in the database name and the file name alike, and DATADIR becomes
    // the given folder.
    const auto batches = DatabaseCreationScript::Batches(lines, "HOTEL2", "/srv/velmora/DBSQL");
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].text, "CREATE DATABASE HOTEL2\n  LOCATION '/srv/velmora/DBSQL/HOTEL2.dat'");
    // goLineIndex is the index of the GO line that closed the batch, here 2 and then 4.
    EXPECT_EQ(batches[0].goLineIndex, 2);
    EXPECT_EQ(batches[1].text, "USE HOTEL2");
    // "GO -- second" still closes a batch, since GO begins the line.
    EXPECT_EQ(batches[1].goLineIndex, 4);
}

TEST(DatabaseCreationScript, GoOnlyAtTheFirstPositionClosesABatch) {
    const QStringList lines = {"SELECT 1", " GO", "go", "GO"};
    const auto batches = DatabaseCreationScript::Batches(lines, "X", "D");
    ASSERT_EQ(batches.size(), 1u);
    // The indented " GO" and the lowercase "go" stay in the batch text as ordinary lines, joined
    // with "\n". Only the final "GO" closes the batch.
    EXPECT_EQ(batches[0].text, "SELECT 1\n GO\ngo");
}

} // namespace
