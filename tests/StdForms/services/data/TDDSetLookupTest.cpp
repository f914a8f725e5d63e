// Lookup fields of the framework dataset on each engine: the result of every row, also in a
// long list read in blocks and sorted anew, found without a statement per row; a lookup is
// changed through its key fields and never written or logged itself.
#include "AbortOperation.h"
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "TDDSet.h"

#include <gtest/gtest.h>

namespace {
// ODATIP: room types 1..5 named "Tip 1".."Tip 5"; ODA: rooms 1..rows of type (NO mod 6),
// so every sixth room has the type 0, which names no row.
struct LookupBed : ServicesTestBed {
    TDDSet set;

    explicit LookupBed(int rows) {
        db.dialect().createTable(
            db, QStringLiteral("ODATIP"),
            QStringLiteral("TIPNO INT NOT NULL PRIMARY KEY, BINA INT, TIPADI NVARCHAR(30)"));
        db.dialect().createTable(
            db, QStringLiteral("ODA"),
            QStringLiteral("NO INT NOT NULL PRIMARY KEY, TIP INT, BINA INT, ACIKLAMA NVARCHAR(30)"));
        db.beginTransaction();
        for (int type = 1; type <= 5; ++type)
            db.exec(QStringLiteral("INSERT INTO ODATIP (TIPNO,BINA,TIPADI) VALUES (?,1,?)"),
                    {type, QStringLiteral("Tip %1").arg(type)});
        for (int room = 1; room <= rows; ++room)
            db.exec(QStringLiteral("INSERT INTO ODA (NO,TIP,BINA,ACIKLAMA) VALUES (?,?,1,?)"),
                    {room, room % 6, QStringLiteral("Oda %1").arg(room)});
        db.commit();
        set.setObjectName(QStringLiteral("tODA"));
        set.SetConnection(&db);
        set.SetMessages(&messages);
        set.eTableName = QStringLiteral("ODA");
        set.eOrder = QStringLiteral("NO");
        set.LookupFields << TDDLookupField{QStringLiteral("TIPADI"),
                                           {QStringLiteral("TIP")},
                                           QStringLiteral("ODATIP"),
                                           {QStringLiteral("TIPNO")},
                                           QStringLiteral("TIPADI")};
    }

    int Field(const char* name) const { return set.FieldIndex(QString::fromLatin1(name)); }
    QString TypeNameOf(int row) { return set.RowValue(row, Field("TIPADI")).toString(); }
    int RoomOf(int row) { return set.RowValue(row, Field("NO")).toInt(); }
    static QString Expected(int room) {
        return room % 6 == 0 ? QString() : QStringLiteral("Tip %1").arg(room % 6);
    }
};

} // namespace

TEST(TDDSetLookup, EveryRowShowsItsResultAfterScrollingAndSortingWithoutAStatementPerRow) {
    LookupBed bed(600);
    bed.set.FetchBlockSize = 50;
    bed.set.Open();
    const int lookup = bed.Field("TIPADI");
    ASSERT_EQ(lookup, bed.set.FieldCount() - 1); // after the data fields
    EXPECT_EQ(bed.set.FieldDef(lookup).fieldClass, FieldClass::Lookup);
    EXPECT_EQ(bed.set.FieldDef(lookup).kind, FieldKind::String);
    EXPECT_FALSE(bed.set.IsDataField(lookup));
    ASSERT_NE(bed.set.Lookup(lookup), nullptr);
    EXPECT_EQ(bed.set.Lookup(bed.Field("TIP")), nullptr);
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("TIPADI")).AsString(), QStringLiteral("Tip 1"));

    // A block far down the list costs one statement, its results included.
    bed.set.CountAllRows();
    EXPECT_EQ(bed.StatementsDuring([&] { bed.set.RowValue(450, 0); }), 1);
    for (const int row : {0, 5, 49, 450, 451, 599})
        EXPECT_EQ(bed.TypeNameOf(row), LookupBed::Expected(bed.RoomOf(row))) << row;

    // Sorted anew (the dataset opens again): one statement for the lookup table, one for the rows.
    bed.set.Close();
    bed.set.eOrder = QStringLiteral("ACIKLAMA DESC");
    EXPECT_EQ(bed.StatementsDuring([&] { bed.set.Open(); }), 2);
    bed.set.Last();
    for (const int row : {0, 1, 300, 599})
        EXPECT_EQ(bed.TypeNameOf(row), LookupBed::Expected(bed.RoomOf(row))) << row;
}

TEST(TDDSetLookup, ChoicesComeInTheOrderOfTheResult) {
    LookupBed bed(3);
    bed.db.exec(QStringLiteral("UPDATE ODATIP SET TIPADI='A son' WHERE TIPNO=5"));
    bed.set.Open();
    const QList<LookupChoice>& choices = bed.set.LookupChoices(bed.Field("TIPADI"));
    ASSERT_EQ(choices.size(), 5);
    EXPECT_EQ(choices.first().result.toString(), QStringLiteral("A son"));
    EXPECT_EQ(choices.first().key.value(0).toInt(), 5);
    EXPECT_EQ(choices.last().result.toString(), QStringLiteral("Tip 4"));
    EXPECT_TRUE(bed.set.LookupChoices(bed.Field("TIP")).isEmpty());
}

// The key is set, the result follows; the lookup itself is neither set, written nor logged.
TEST(TDDSetLookup, IsChangedThroughItsKeyAndNeverWritten) {
    LookupBed bed(3);
    bed.db.eUserCode = QStringLiteral("S");
    bed.set.Open();
    const int lookup = bed.Field("TIPADI");
    bed.set.Edit();
    EXPECT_THROW(bed.set.SetFieldValue(lookup, QStringLiteral("Tip 3")), SqlError);
    bed.set.SetLookupKey(lookup, {3});
    EXPECT_EQ(bed.set.FieldValue(lookup).toString(), QStringLiteral("Tip 3"));
    EXPECT_EQ(bed.set.LookupKey(bed.set.CurrentRow(), lookup).value(0).toInt(), 3);
    bed.set.Post();
    EXPECT_EQ(bed.scalar(QStringLiteral("SELECT TIP FROM ODA WHERE NO=1")).toInt(), 3);
    const QString logged = bed.scalar(QStringLiteral("SELECT ICERIK1 FROM LOG")).toString();
    EXPECT_TRUE(logged.contains(QStringLiteral("TIP"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("TIPADI"))) << logged.toStdString();

    // An empty key clears the key field; cancelling brings key and result back.
    bed.set.Edit();
    bed.set.SetLookupKey(lookup, {});
    EXPECT_TRUE(bed.set.FieldByName(QStringLiteral("TIP")).IsNull());
    EXPECT_TRUE(bed.set.FieldValue(lookup).isNull());
    bed.set.Cancel();
    EXPECT_EQ(bed.set.FieldValue(lookup).toString(), QStringLiteral("Tip 3"));

    // A new row starts without a result and is written without the lookup.
    bed.set.Append();
    bed.set.FieldByName(QStringLiteral("NO")).SetValue(10);
    bed.set.FieldByName(QStringLiteral("TIP")).SetValue(2);
    EXPECT_EQ(bed.set.FieldValue(lookup).toString(), QStringLiteral("Tip 2"));
    bed.set.Post();
    EXPECT_EQ(bed.scalar(QStringLiteral("SELECT TIP FROM ODA WHERE NO=10")).toInt(), 2);
}

TEST(TDDSetLookup, KeysOfSeveralFieldsAndMissingKeys) {
    LookupBed bed(2);
    bed.set.LookupFields.first().keyFields = QStringList{QStringLiteral("TIP"), QStringLiteral("BINA")};
    bed.set.LookupFields.first().lookupKeyFields =
        QStringList{QStringLiteral("TIPNO"), QStringLiteral("BINA")};
    bed.set.Open();
    EXPECT_EQ(bed.TypeNameOf(0), QStringLiteral("Tip 1"));
    bed.set.Edit();
    bed.set.FieldByName(QStringLiteral("BINA")).SetValue(2); // no type of building 2
    EXPECT_TRUE(bed.set.FieldByName(QStringLiteral("TIPADI")).IsNull());
    bed.set.Cancel();
    bed.set.Close();

    bed.set.LookupFields.first().keyFields = QStringList{QStringLiteral("YOK")};
    bed.set.LookupFields.first().lookupKeyFields = QStringList{QStringLiteral("TIPNO")};
    EXPECT_THROW(bed.set.Open(), SqlError);
}

// A lookup table of a hundred thousand rows: the list reads the results of the keys of the
// rows it reads only, a bounded number of keys per statement.
TEST(TDDSetLookup, ALongLookupTableIsReadForTheKeysOfTheRowsReadOnly) {
    LookupBed bed(0);
    bed.db.execNative(
        TestDatabase::engine() == SqlEngine::Postgres
            ? QStringLiteral("INSERT INTO odatip SELECT g, 1, 'Tip ' || g FROM generate_series(6, 100000) g")
            : QStringLiteral("WITH RECURSIVE N(X) AS (SELECT 6 UNION ALL SELECT X + 1 FROM N WHERE X < "
                             "100000) INSERT INTO ODATIP SELECT X, 1, 'Tip ' || X FROM N"));
    bed.db.beginTransaction();
    for (int room = 1; room <= 1000; ++room)
        bed.db.exec(QStringLiteral("INSERT INTO ODA (NO,TIP,BINA) VALUES (?,?,1)"),
                    QVariantList{room, room * 100});
    bed.db.commit();
    bed.set.FetchBlockSize = 500;
    QStringList lookupReads;
    bed.db.setWillExecuteHook([&lookupReads](const QString& text) {
        if (text.contains(QStringLiteral("FROM [ODATIP]"), Qt::CaseInsensitive))
            lookupReads << text;
    });
    bed.set.Open();
    bed.db.setWillExecuteHook({});
    EXPECT_EQ(lookupReads.size(), 3) << "500 keys, at most 200 a statement";
    bed.set.CountAllRows();
    for (const int row : {0, 199, 200, 499, 500, 999})
        EXPECT_EQ(bed.TypeNameOf(row), QStringLiteral("Tip %1").arg(bed.RoomOf(row) * 100)) << row;
    EXPECT_EQ(bed.set.LookupChoices(bed.Field("TIPADI")).size(), 100000);
}

// A lookup table that takes long to read is read in the background like the list, and a read
// the user stops ends the open.
TEST(TDDSetLookup, AReadOfALookupTableCanBeStopped) {
    LookupBed bed(10);
    bed.db.execCommand(
        TestDatabase::engine() == SqlEngine::Postgres
            ? QStringLiteral("CREATE VIEW YAVAS AS SELECT g AS TIPNO, 'Tip ' || g AS TIPADI FROM "
                             "generate_series(1, 5000000) g")
            : QStringLiteral("CREATE VIEW YAVAS AS WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT "
                             "X + 1 FROM N WHERE X < 5000000) SELECT X AS TIPNO, 'Tip ' || X AS "
                             "TIPADI FROM N"));
    bed.set.LookupFields.first().lookupTable = QStringLiteral("YAVAS");
    bed.set.FetchBlockSize = 50;
    bed.set.ReadProgress = [](qint64) { return false; };
    EXPECT_THROW(bed.set.Open(), AbortOperation);
    EXPECT_FALSE(bed.set.Active());
}
