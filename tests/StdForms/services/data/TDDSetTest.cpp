// The framework dataset on a database: reading, writing, numbering, zero-filling,
// the LOG rows and the update kinds it allows.
#include "TDDSet.h"
#include "AbortOperation.h"
#include "ServicesTestBed.h"
#include "SqlDateTimeValue.h"
#include "SqlDialect.h"
#include "TDDSetModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// A table shaped like the framework's: an integer id first, numbered from SAYACLAR.
struct DataSetBed : ServicesTestBed {
    // The dataset under test, already connected to the bed's database and messages and pointed at
    // DENEME.
    TDDSet set;

    DataSetBed() {
        // DENEME has columns of the kinds the tests need: an integer key, strings, an integer, a
        // float, two names holding ID, and a date.
        db.dialect().createTable(db, QStringLiteral("DENEME"),
                                 QStringLiteral("DENEMEID INT NOT NULL PRIMARY KEY, ADI NVARCHAR(50), "
                                                "SIFRESI NVARCHAR(15), ADET INT, TUTAR FLOAT, ODEMEID INT, "
                                                "TARIH DATETIME, SUBEID INT"));
        set.setObjectName(QStringLiteral("tDENEME"));
        set.SetConnection(&db);
        set.SetMessages(&messages);
        set.eTableName = QStringLiteral("DENEME");
    }

    // Writes straight to the database, past the dataset, so no counter is used and no LOG row is
    // written; ADET is stored as 1 and TUTAR as 0.
    void Insert(int id, const QString& name, const QString& password = {}) {
        db.exec(QStringLiteral("INSERT INTO DENEME (DENEMEID,ADI,SIFRESI,ADET,TUTAR) VALUES (?,?,?,1,0)"),
                {id, name, password});
    }

    // The tests read the columns by index: 0 is the operation, 1 the table, 2 the record key, 3
    // the short change text, 4 the full content, 5 the user.
    QSqlQuery LogRows() {
        return db.exec(
            QStringLiteral("SELECT ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1,[USER] FROM LOG ORDER BY LOGID"));
    }
};
} // namespace

// "adi" finds ADI, and the Turkish letters come back unchanged. INT, DATETIME and FLOAT columns
// map to Integer, DateTime and Float kinds. An unknown field name throws SqlError.
TEST(TDDSet, ReadsRowsAndFindsFieldsWithoutRegardToCase) {
    DataSetBed bed;
    bed.Insert(1, QStringLiteral("Çağlar"));
    bed.Insert(2, QStringLiteral("Işık"));
    bed.set.eOrder = QStringLiteral("DENEMEID");
    bed.set.Open();
    EXPECT_EQ(bed.set.CommandText(), QStringLiteral("SELECT  * FROM [DENEME] ORDER BY DENEMEID "));
    ASSERT_EQ(bed.set.RecordCount(), 2);
    QStringList names;
    for (bed.set.First(); !bed.set.Eof(); bed.set.Next())
        names << bed.set.FieldByName(QStringLiteral("adi")).AsString();
    EXPECT_EQ(names, (QStringList{"Çağlar", "Işık"}));
    EXPECT_EQ(bed.set.FieldDef(0).kind, FieldKind::Integer);
    EXPECT_EQ(bed.set.FieldDef(bed.set.FieldIndex(QStringLiteral("TARIH"))).kind, FieldKind::DateTime);
    EXPECT_EQ(bed.set.FieldDef(bed.set.FieldIndex(QStringLiteral("TUTAR"))).kind, FieldKind::Float);
    EXPECT_THROW(bed.set.FieldByName(QStringLiteral("YOK")), SqlError);

    bed.set.Close();
    EXPECT_TRUE(bed.set.CommandText().isEmpty()); // a built text is built again at the next open
}

// ReopenDataSet builds the statement again from the current eFilter, so the count goes from 1 to
// 2.
TEST(TDDSet, ReopenTakesAChangedFilter) {
    DataSetBed bed;
    bed.Insert(1, QStringLiteral("A"));
    bed.Insert(2, QStringLiteral("B"));
    bed.set.eFilter = QStringLiteral("DENEMEID=1");
    bed.set.Open();
    EXPECT_EQ(bed.set.RecordCount(), 1);
    bed.set.eFilter = QStringLiteral("DENEMEID>0");
    TDDSet::ReopenDataSet(bed.set);
    EXPECT_EQ(bed.set.RecordCount(), 2);
}

// No SAYACLAR row and a highest id of 41: the new record gets 42 and the counter 43.
TEST(TDDSet, NewRecordIsNumberedFromTheCounter) {
    DataSetBed bed;
    bed.Insert(41, QStringLiteral("A"));
    bed.set.Open();
    // Numbering happens at Append, before Post, and the counter row is written at once.
    bed.set.Append();
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("DENEMEID")).AsInteger(), 42);
    EXPECT_EQ(bed.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME]='DENEME'")).toInt(),
              43);
    bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("Yeni"));
    bed.set.Post();
    // The second Append reads 43 from the counter. Cancel then leaves nothing written, so the
    // table holds the inserted row and the posted one.
    bed.set.Append();
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("DENEMEID")).AsInteger(), 43);
    bed.set.Cancel();
    EXPECT_EQ(bed.count(QStringLiteral("DENEME")), 2);
    EXPECT_EQ(bed.set.RecordCount(), 2);
}

// A column the database numbers itself gets no counter number and is not written.
TEST(TDDSet, AutomaticColumnIsLeftToTheDatabase) {
    DataSetBed bed;
    bed.db.dialect().createTable(bed.db, QStringLiteral("OTOMATIK"),
                                 bed.db.dialect().autoNumberKeyColumn(QStringLiteral("OTOMATIKID")) +
                                     QStringLiteral(", ADI NVARCHAR(30)"));
    bed.db.exec(QStringLiteral("INSERT INTO OTOMATIK (ADI) VALUES ('ilk')"));
    TDDSet set;
    set.SetConnection(&bed.db);
    set.eTableName = QStringLiteral("OTOMATIK");
    set.Open();
    // A column the database numbers itself is reported as AutoInc.
    EXPECT_EQ(set.FieldDef(0).kind, FieldKind::AutoInc);
    set.Append();
    EXPECT_TRUE(set.FieldByName(QStringLiteral("OTOMATIKID")).IsNull());
    set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("ikinci"));
    set.Post();
    // After Post the field shows the number the database gave: 2, since the row inserted first
    // took 1.
    EXPECT_EQ(set.FieldByName(QStringLiteral("OTOMATIKID")).AsInteger(), 2);
    EXPECT_EQ(bed.count(QStringLiteral("SAYACLAR")), 0);
    EXPECT_EQ(bed.count(QStringLiteral("OTOMATIK"), QStringLiteral("ADI='ikinci' AND OTOMATIKID=2")), 1);
}

// A NOT NULL column with no default and no automatic number is required. A default or automatic
// numbering frees it.
TEST(TDDSet, FieldsTheTableCannotDoWithoutAreRequired) {
    DataSetBed bed;
    bed.db.dialect().createTable(
        bed.db, QStringLiteral("ZORUNLU"),
        bed.db.dialect().autoNumberKeyColumn(QStringLiteral("ZORUNLUID")) +
            QStringLiteral(", KODU NVARCHAR(10) NOT NULL, ADET INT NOT NULL DEFAULT 0, "
                           "ACIKLAMA NVARCHAR(30)"));
    TDDSet set;
    set.SetConnection(&bed.db);
    set.eTableName = QStringLiteral("ZORUNLU");
    set.Open();
    const struct {
        const char* field;
        bool required;
    } cases[] = {
        {"ZORUNLUID", false}, // numbered by the database
        {"KODU", true},
        {"ADET", false}, // the database fills it
        {"ACIKLAMA", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.FieldDef(set.FieldIndex(QString::fromUtf8(c.field))).required, c.required) << c.field;
}

// Empty numbers are stored as 0, except in fields whose name holds "ID".
TEST(TDDSet, EmptyNumbersBecomeZeroButIdsStayEmpty) {
    DataSetBed bed;
    bed.set.Open();
    bed.set.Append();
    // Nothing is set before Post, so only the counter id and the zero-filling give values.
    bed.set.Post();
    QSqlQuery row = bed.db.exec(QStringLiteral("SELECT ADET,TUTAR,ODEMEID,SUBEID,ADI FROM DENEME"));
    ASSERT_TRUE(row.next());
    // ADET and TUTAR are stored as 0, not NULL. ODEMEID and SUBEID hold "ID" and stay NULL. The
    // string ADI is not filled either.
    EXPECT_EQ(row.value(0).toInt(), 0);
    EXPECT_FALSE(row.value(0).isNull());
    EXPECT_FALSE(row.value(1).isNull());
    EXPECT_TRUE(row.value(2).isNull());
    EXPECT_TRUE(row.value(3).isNull());
    EXPECT_TRUE(row.value(4).isNull());

    TDDSet keepEmpty;
    keepEmpty.SetConnection(&bed.db);
    keepEmpty.eTableName = QStringLiteral("DENEME");
    // eNotSetNumFZero turns the zero-filling off, so this second row keeps ADET NULL. The first
    // row already holds 0, which is why exactly one row matches.
    keepEmpty.eNotSetNumFZero = true;
    keepEmpty.Open();
    keepEmpty.Append();
    keepEmpty.Post();
    EXPECT_EQ(bed.count(QStringLiteral("DENEME"), QStringLiteral("ADET IS NULL")), 1);
}

TEST(TDDSet, ChangesAndDeletesReachTheDatabase) {
    DataSetBed bed;
    bed.Insert(1, QStringLiteral("A"));
    bed.Insert(2, QStringLiteral("B"));
    bed.set.eOrder = QStringLiteral("DENEMEID");
    bed.set.Open();
    bed.set.Next();
    bed.set.Edit();
    bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("B'nin yenisi"));
    bed.set.FieldByName(QStringLiteral("TARIH")).SetValue(QDateTime(QDate(2026, 3, 6), QTime(12, 0)));
    // The cursor moves from row 2 back to row 1, and that move posts the edit.
    bed.set.First(); // leaving the row posts it
    EXPECT_EQ(bed.set.State(), DataSetState::Browse);
    QSqlQuery row = bed.db.exec(QStringLiteral("SELECT ADI,TARIH FROM DENEME WHERE DENEMEID=2"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("B'nin yenisi"));
    EXPECT_EQ(SqlDateTimeValue::fromVariant(row.value(1)), QDateTime(QDate(2026, 3, 6), QTime(12, 0)));
    // The dialect's date literal shows that the stored TARIH compares as a date.
    EXPECT_EQ(bed.count(QStringLiteral("DENEME"),
                        QStringLiteral("TARIH > ") + bed.db.dialect().SqlDateLiteral(QDate(2026, 3, 5))),
              1);

    // Delete removes the current row, id 1, and leaves the cursor on the remaining row 2.
    bed.set.Delete();
    EXPECT_EQ(bed.count(QStringLiteral("DENEME")), 1);
    EXPECT_EQ(bed.set.RecordCount(), 1);
    EXPECT_EQ(bed.set.FieldByName(QStringLiteral("DENEMEID")).AsInteger(), 2);

    // A row another station deleted meanwhile cannot be changed silently.
    bed.db.exec(QStringLiteral("DELETE FROM DENEME"));
    bed.set.Edit();
    bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("C"));
    // The update finds no row to change and throws SqlError rather than passing silently.
    EXPECT_THROW(bed.set.Post(), SqlError);
}

// Each refused kind throws AbortOperation and shows no message. The state stays Browse and the row
// count stays unchanged, both when only Modify is allowed and when only Insert is.
TEST(TDDSet, RefusedUpdateKindsAbortWithoutMessage) {
    DataSetBed bed;
    bed.Insert(1, QStringLiteral("A"));
    bed.set.eAllowedUpdateKinds = UpdateKind::Modify;
    bed.set.Open();
    EXPECT_THROW(bed.set.Append(), AbortOperation);
    EXPECT_THROW(bed.set.Insert(), AbortOperation);
    EXPECT_THROW(bed.set.Delete(), AbortOperation);
    EXPECT_EQ(bed.set.State(), DataSetState::Browse);
    EXPECT_EQ(bed.set.RecordCount(), 1);
    bed.set.eAllowedUpdateKinds = UpdateKind::Insert;
    EXPECT_THROW(bed.set.Edit(), AbortOperation);
    EXPECT_EQ(bed.count(QStringLiteral("DENEME")), 1);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// BeforeOpen runs before the statement is built, so its filter appears in the text. OnNewRecord
// runs after BeforeInsert, and the value it sets is posted with id 1 from the empty table.
TEST(TDDSet, HandlersRunAtTheirPoints) {
    DataSetBed bed;
    QStringList calls;
    bed.set.BeforeOpen = [&](TDDSet& s) {
        calls << QStringLiteral("BeforeOpen");
        s.eFilter = QStringLiteral("ADET=1"); // may still shape the statement
    };
    bed.set.AfterOpen = [&](TDDSet&) { calls << QStringLiteral("AfterOpen"); };
    bed.set.BeforeInsert = [&](TDDSet&) { calls << QStringLiteral("BeforeInsert"); };
    bed.set.OnNewRecord = [&](TDDSet& s) {
        calls << QStringLiteral("OnNewRecord");
        s.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("varsayılan"));
    };
    bed.set.BeforePost = [&](TDDSet&) { calls << QStringLiteral("BeforePost"); };
    bed.set.AfterClose = [&](TDDSet&) { calls << QStringLiteral("AfterClose"); };
    bed.set.Open();
    EXPECT_TRUE(bed.set.CommandText().contains(QStringLiteral("WHERE ADET=1")));
    bed.set.Append();
    bed.set.Post();
    bed.set.Close();
    EXPECT_EQ(calls, (QStringList{"BeforeOpen", "AfterOpen", "BeforeInsert", "OnNewRecord", "BeforePost",
                                  "AfterClose"}));
    EXPECT_EQ(bed.count(QStringLiteral("DENEME"), QStringLiteral("ADI='varsayılan' AND DENEMEID=1")), 1);
}

// --- LOG rows ------------------------------------------------------------------------------

TEST(TDDSet, NothingIsLoggedWithoutAUserCode) {
    DataSetBed bed;
    bed.set.Open();
    bed.set.Append();
    bed.set.Post();
    // The connection's eUserCode is empty, so a save writes no LOG row.
    EXPECT_EQ(bed.count(QStringLiteral("LOG")), 0);
}

TEST(TDDSet, InsertChangeAndDeleteAreLogged) {
    DataSetBed bed;
    bed.db.eUserCode = QStringLiteral("ADMIN (istasyon)");
    bed.Insert(7, QStringLiteral("Ali"), QStringLiteral("ESKI99"));
    bed.set.Open();

    bed.set.Edit();
    bed.set.Post(); // nothing changed: no row
    EXPECT_EQ(bed.count(QStringLiteral("LOG")), 0);

    bed.set.Edit();
    // This change of SIFRESI gives a YENILE row, but the checks below find neither the old nor the
    // new password text in the change or content columns.
    bed.set.FieldByName(QStringLiteral("SIFRESI")).SetValue(QStringLiteral("YENI77"));
    bed.set.Post();
    bed.set.Edit();
    bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("Veli"));
    bed.set.Post();
    bed.set.Append();
    bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("O'Neil"));
    bed.set.Post();
    bed.set.First();
    bed.set.Delete();

    QSqlQuery rows = bed.LogRows();
    QStringList operations;
    while (rows.next()) {
        const QString operation = rows.value(0).toString();
        operations << operation;
        const QString all = rows.value(3).toString() + rows.value(4).toString();
        EXPECT_FALSE(all.contains(QStringLiteral("ESKI99"))) << operation.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("YENI77"))) << operation.toStdString();
        EXPECT_EQ(rows.value(1).toString(), QStringLiteral("DENEME"));
        // The user column keeps 15 characters. "ADMIN (istasyon)" has 16, so the closing
        // parenthesis is dropped.
        EXPECT_EQ(rows.value(5).toString(), QStringLiteral("ADMIN (istasyon)").left(15));
        if (operation == QLatin1String("YENILE") &&
            rows.value(3).toString().contains(QStringLiteral("ADI"))) {
            // The change text is "BP : " followed by field:old->new and " / " for each field. The
            // content pads the field name to 12 characters, then gives old, a tab, the arrow, the
            // new value and a CR.
            EXPECT_EQ(rows.value(3).toString(), QStringLiteral("BP : ADI:Ali->Veli / "));
            EXPECT_TRUE(rows.value(4).toString().contains(QStringLiteral("ADI         : Ali\t--> Veli\r")));
        }
        if (operation == QLatin1String("EKLE")) {
            EXPECT_EQ(rows.value(2).toString(), QStringLiteral("8"));
            // The inserted row got 8, one past the highest id 7. The apostrophe of O'Neil is
            // stored as a space in the content.
            EXPECT_TRUE(rows.value(4).toString().contains(QStringLiteral("ADI         : O Neil\r")));
        }
        if (operation == QLatin1String("SIL")) {
            // The deleted row is the first one, id 7. Its change text is just "BD", and the
            // content shows its current name Veli.
            EXPECT_EQ(rows.value(2).toString(), QStringLiteral("7"));
            EXPECT_EQ(rows.value(3).toString(), QStringLiteral("BD"));
            EXPECT_TRUE(rows.value(4).toString().contains(QStringLiteral("ADI         : Veli\r")));
        }
    }
    // The post with nothing changed is missing here, so the two changes, the insert and the delete
    // give four rows.
    EXPECT_EQ(operations, (QStringList{"YENILE", "YENILE", "EKLE", "SIL"}));
}

// The LOG row or the counter of a save cannot be written: that is reported, and the saves and the
// delete around it still go through, also inside one transaction, where the server refuses every
// statement after a failed one.
TEST(TDDSet, AFailedLogRowOrCounterNeverStopsTheWork) {
    // Each pass renames one of the two tables away, so writing the LOG row or reading the counter
    // fails inside the open transaction.
    for (const QString& table : {QStringLiteral("LOG"), QStringLiteral("SAYACLAR")}) {
        DataSetBed bed;
        bed.db.eUserCode = QStringLiteral("ADMIN (istasyon)");
        bed.Insert(7, QStringLiteral("Ali"));
        bed.Insert(8, QStringLiteral("Can"));
        bed.db.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ESKI_") + table);
        bed.set.eOrder = QStringLiteral("DENEMEID");
        bed.set.Open();
        bed.db.beginTransaction();
        bed.set.Edit();
        bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("Veli"));
        bed.set.Post();
        bed.set.Append();
        // The explicit id 20 replaces whatever Append gave. With SAYACLAR renamed, the counter
        // read at Append has already failed.
        bed.set.FieldByName(QStringLiteral("DENEMEID")).SetValue(20);
        bed.set.FieldByName(QStringLiteral("ADI")).SetValue(QStringLiteral("Ayşe"));
        bed.set.Post();
        bed.set.First();
        bed.set.Next();
        // In DENEMEID order the rows are 7, 8 and 20; First then Next lands on 8, which is
        // deleted.
        bed.set.Delete();
        bed.db.commit();
        EXPECT_EQ(bed.scalar(QStringLiteral("SELECT ADI FROM DENEME WHERE DENEMEID=7")).toString(), "Veli")
            << table.toStdString();
        EXPECT_EQ(bed.count(QStringLiteral("DENEME"), QStringLiteral("DENEMEID=20")), 1)
            << table.toStdString();
        EXPECT_EQ(bed.count(QStringLiteral("DENEME"), QStringLiteral("DENEMEID=8")), 0)
            << table.toStdString();
        const QStringList reported = bed.messages.texts(MessageKind::PlainMessage);
        // With LOG renamed, three messages are given, one each for the change, the insert and the
        // delete. With SAYACLAR renamed there is one, from the one Append.
        EXPECT_EQ(reported
                      .filter(table == u"LOG" ? QStringLiteral("Log Kaydedilemedi; ")
                                              : QStringLiteral("Sıradaki Fis No Okunamıyor"))
                      .size(),
                  table == u"LOG" ? 3 : 1)
            << reported.join('|').toStdString();
    }
}

// A deleted row's LOG row names its table and key as short as a saved row's does.
TEST(TDDSet, DeleteLogRowShortensTableAndKeyLikeASave) {
    DataSetBed bed;
    bed.db.eUserCode = QStringLiteral("ADMIN (istasyon)");
    bed.db.dialect().createTable(
        bed.db, QStringLiteral("MISAFIRNOTLARIDENEME"),
        QStringLiteral("NOTKODU NVARCHAR(40) NOT NULL PRIMARY KEY, ACIKLAMA NVARCHAR(20)"));
    bed.db.exec(QStringLiteral("INSERT INTO MISAFIRNOTLARIDENEME VALUES (?, 'x')"),
                {QStringLiteral("ÇOK-UZUN-BİR-NOT-KODU-0123456789")});
    TDDSet notes;
    notes.setObjectName(QStringLiteral("tNOTLAR"));
    notes.SetConnection(&bed.db);
    notes.SetMessages(&bed.messages);
    notes.eTableName = QStringLiteral("MISAFIRNOTLARIDENEME");
    notes.Open();
    notes.Delete();
    QSqlQuery rows = bed.LogRows();
    ASSERT_TRUE(rows.next()) << bed.messages.texts(MessageKind::PlainMessage).join('|').toStdString();
    EXPECT_EQ(rows.value(0).toString(), "SIL");
    // The table name is cut to 15 characters, as the user is: MISAFIRNOTLARIDENEME becomes
    // MISAFIRNOTLARID.
    EXPECT_EQ(rows.value(1).toString(), "MISAFIRNOTLARID");
    // The key is cut to 25 characters: the note code ends after "012".
    EXPECT_EQ(rows.value(2).toString(), "ÇOK-UZUN-BİR-NOT-KODU-012");
}

// --- adding columns, and the grid model ------------------------------------------------------

TEST(TDDSet, MissingColumnsAreAddedFromTheFieldDefinitions) {
    DataSetBed bed;
    // ACIKLAMA, KACINCI and NUMARA are declared but are not columns of DENEME.
    bed.set.PersistentFields = {{QStringLiteral("DENEMEID"), FieldKind::Integer, 0},
                                {QStringLiteral("ADI"), FieldKind::String, 50},
                                {QStringLiteral("ACIKLAMA"), FieldKind::String, 40},
                                {QStringLiteral("KACINCI"), FieldKind::SmallInt, 0},
                                {QStringLiteral("NUMARA"), FieldKind::AutoInc, 0}};
    EXPECT_THROW(bed.set.Open(), SqlError); // a declared field is missing
    const bool server = bed.db.engine() == SqlEngine::Postgres;
    if (server)
        EXPECT_THROW(bed.set.AddMissingColumns(), SqlError); // the open at its end still lacks NUMARA
    else
        EXPECT_FALSE(bed.set.AddMissingColumns());
    // The string and small-integer columns are added on both engines.
    EXPECT_TRUE(bed.db.dialect().columnExists(bed.db, QStringLiteral("DENEME"), QStringLiteral("ACIKLAMA")));
    EXPECT_TRUE(bed.db.dialect().columnExists(bed.db, QStringLiteral("DENEME"), QStringLiteral("KACINCI")));
    if (server) {
        // an automatic number cannot be added to a server table
        EXPECT_EQ(bed.messages.texts(MessageKind::PlainMessage),
                  QStringList{QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :NUMARA")});
        // Since the automatic number column could not be added, the set stays closed.
        EXPECT_FALSE(bed.set.Active());
    } else {
        EXPECT_TRUE(bed.set.Active());
        EXPECT_EQ(bed.set.FieldCount(), 5);
    }
}

// Tables and fields named like words of SQL ("GROUP", "ORDER") are numbered and extended like any
// other: every name the dataset writes into a statement is bracketed.
TEST(TDDSet, NamesThatAreWordsOfSqlAreNumberedAndAdded) {
    // The plain bed has no DENEME. The table is named GROUP and must be bracketed in every
    // statement.
    ServicesTestBed bed;
    bed.db.exec(
        QStringLiteral("CREATE TABLE [GROUP] ([GROUPID] INT NOT NULL PRIMARY KEY, ADI NVARCHAR(20))"));
    bed.db.exec(QStringLiteral("INSERT INTO [GROUP] ([GROUPID], ADI) VALUES (6, 'A')"));
    TDDSet set;
    set.SetConnection(&bed.db);
    set.SetMessages(&bed.messages);
    set.eTableName = QStringLiteral("GROUP");
    set.PersistentFields = {{QStringLiteral("GROUPID"), FieldKind::Integer, 0},
                            {QStringLiteral("ADI"), FieldKind::String, 20},
                            {QStringLiteral("ORDER"), FieldKind::Integer, 0}};
    EXPECT_FALSE(set.AddMissingColumns());
    EXPECT_TRUE(bed.db.dialect().columnExists(bed.db, QStringLiteral("GROUP"), QStringLiteral("ORDER")));
    ASSERT_TRUE(set.Active());
    set.Append();
    // The counter has no row for GROUP, so the highest id 6 gives 7, read through the bracketed
    // names.
    EXPECT_EQ(set.FieldByName(QStringLiteral("GROUPID")).AsInteger(), 7);
    set.FieldByName(QStringLiteral("ORDER")).SetValue(2);
    set.Post();
    EXPECT_EQ(bed.scalar(QStringLiteral("SELECT [ORDER] FROM [GROUP] WHERE [GROUPID] = 7")).toInt(), 2);
    EXPECT_TRUE(bed.messages.shown().isEmpty()) << bed.messages.shown().first().text.toStdString();
}

TEST(TDDSet, ModelShowsRowsWithUpperCaseTitles) {
    DataSetBed bed;
    bed.Insert(1, QStringLiteral("A"));
    // The model is built before Open and follows the set from then on. Its row count grows on
    // Append and shrinks back on Cancel.
    TDDSetModel model(bed.set);
    bed.set.Open();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ADI"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("A"));
    bed.set.Append();
    EXPECT_EQ(model.rowCount(), 2);
    bed.set.Cancel();
    EXPECT_EQ(model.rowCount(), 1);
    // setData on row 0 puts the set into editing, and the following Post writes the B.
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("B")));
    bed.set.Post();
    EXPECT_EQ(bed.count(QStringLiteral("DENEME"), QStringLiteral("ADI='B'")), 1);
    bed.set.eAllowedUpdateKinds = UpdateKind::Insert;
    // With only inserts allowed, the existing row's cells are no longer editable.
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
}
