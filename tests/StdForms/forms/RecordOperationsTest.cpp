// The record operations of the standard forms on each engine: saving a master with its
// detail row, the mandatory fields, cloning, and deleting with the related-record message.
#include "RecordOperations.h"
#include "InputFailure.h"
#include "RelatedRecordError.h"
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "TDDSet.h"

#include <gtest/gtest.h>

namespace {

// A master table CARI and a detail table HAREKET whose rows refer to it.
struct RecordBed : ServicesTestBed {
    // The master dataset the operations work on; detail is attached to them in the constructor.
    TDDSet list;
    TDDSet detail;
    RecordOperations operations{list, messages};

    RecordBed() {
        if (TestDatabase::engine() == SqlEngine::Sqlite)
            db.execNative(QStringLiteral("PRAGMA foreign_keys = ON"));
        db.dialect().createTable(db, QStringLiteral("CARI"),
                                 QStringLiteral("CARIID INT NOT NULL PRIMARY KEY, KODU NVARCHAR(15), "
                                                "ADI NVARCHAR(50), OTOID INT, TUTAR FLOAT"));
        // ACIKLAMA is NOT NULL so that a detail row without a description makes the save fail on
        // the server.
        db.dialect().createTable(
            db, QStringLiteral("HAREKET"),
            QStringLiteral("HAREKETID INT NOT NULL PRIMARY KEY, "
                           "CARIID INT REFERENCES CARI (CARIID), ACIKLAMA NVARCHAR(50) NOT NULL"));
        Prepare(list, QStringLiteral("CARI"));
        Prepare(detail, QStringLiteral("HAREKET"));
        operations.SetRecordDetail(&detail);
    }

    // The order is the table's ID column, CARIID or HAREKETID, so row positions follow the keys.
    void Prepare(TDDSet& dataSet, const QString& table) {
        dataSet.setObjectName(QLatin1Char('t') + table);
        dataSet.SetConnection(&db);
        dataSet.SetMessages(&messages);
        dataSet.eTableName = table;
        dataSet.eOrder = table + QStringLiteral("ID");
    }

    void AddCari(int id, const QString& code) {
        // ADI, OTOID and TUTAR are fixed, so the clone test can check each copied or cleared
        // value.
        db.exec(QStringLiteral("INSERT INTO CARI (CARIID,KODU,ADI,OTOID,TUTAR) VALUES (?,?,'Ayşe',9,12.5)"),
                {id, code});
    }
    void AddHareket(int id, int cari) {
        db.exec(QStringLiteral("INSERT INTO HAREKET (HAREKETID,CARIID,ACIKLAMA) VALUES (?,?,'Ödeme')"),
                {id, cari});
    }
    void Set(TDDSet& dataSet, const QString& field, const QVariant& value) {
        dataSet.FieldByName(field).SetValue(value);
    }
    // A new master row with a detail row that refers to it.
    void NewMasterWithDetail(const QVariant& description) {
        // The detail's CARIID is copied from the master before anything is saved. The master's key
        // must therefore already be set when NewRecord creates the row.
        list.Open();
        detail.Open();
        ASSERT_TRUE(operations.NewRecord());
        Set(list, QStringLiteral("KODU"), QStringLiteral("Ç1"));
        detail.Append();
        Set(detail, QStringLiteral("CARIID"), list.FieldByName(QStringLiteral("CARIID")).Value());
        Set(detail, QStringLiteral("ACIKLAMA"), description);
    }
};

} // namespace

// The detail row refers to the new master: saved master first in one go, or not at all.
TEST(RecordOperations, SaveStoresTheMasterBeforeItsDetailRowOrNothing) {
    RecordBed bed;
    bed.NewMasterWithDetail(QVariant()); // ACIKLAMA may not be empty
    // Save fails with exactly one dialog message. A CARI count of 0 shows the master insert was
    // undone together with the failed detail insert.
    EXPECT_FALSE(bed.operations.Save({}));
    ASSERT_EQ(bed.messages.texts(MessageKind::MessageDialog).size(), 1);
    EXPECT_TRUE(
        bed.messages.texts(MessageKind::MessageDialog).first().startsWith("Detay kaydı yapılamadı : "));
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 0) << "the master insert is undone with the detail's";
    EXPECT_EQ(bed.list.State(), DataSetState::Insert) << "the master can be corrected and saved again";
    EXPECT_EQ(bed.list.FieldByName(QStringLiteral("KODU")).AsString(), QStringLiteral("Ç1"));

    // Once the description is filled in, the same pending master and detail save together.
    bed.Set(bed.detail, QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme"));
    EXPECT_TRUE(bed.operations.Save({}));
    EXPECT_EQ(bed.count(QStringLiteral("CARI"), QStringLiteral("KODU='Ç1'")), 1);
    EXPECT_EQ(bed.count(QStringLiteral("HAREKET")), 1);
    EXPECT_EQ(bed.operations.CurrentKey(), bed.list.FieldByName(QStringLiteral("CARIID")).AsString());
    EXPECT_FALSE(bed.operations.CurrentKey().isEmpty());
}

// Save throws InputFailure naming ADI. YOKALAN is not a CARI field and is passed over, and KODU is
// filled. The count of 0 shows the check runs before any insert.
TEST(RecordOperations, MandatoryFieldStopsTheSaveBeforeAnythingIsWritten) {
    RecordBed bed;
    bed.list.Open();
    bed.operations.NewRecord();
    bed.Set(bed.list, QStringLiteral("KODU"), QStringLiteral("A"));
    try {
        bed.operations.Save({QStringLiteral("YOKALAN"), QStringLiteral("ADI"), QStringLiteral("KODU")});
        FAIL() << "an empty mandatory field must stop the save";
    } catch (const InputFailure& failure) {
        EXPECT_EQ(failure.text(),
                  "ADI Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
    }
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 0);
    bed.Set(bed.list, QStringLiteral("ADI"), QStringLiteral("Şükrü"));
    EXPECT_TRUE(bed.operations.Save({QStringLiteral("ADI")}));
    EXPECT_EQ(bed.count(QStringLiteral("CARI"), QStringLiteral("ADI='Şükrü'")), 1);
}

TEST(RecordOperations, ReadOnlyListGetsNoNewRowAndNoEdit) {
    RecordBed bed;
    bed.AddCari(1, QStringLiteral("A"));
    // An empty set of allowed update kinds makes the list read-only for the operations.
    bed.list.eAllowedUpdateKinds = {};
    bed.list.Open();
    EXPECT_FALSE(bed.operations.NewRecord());
    EXPECT_FALSE(bed.operations.EditRecord());
    // Clone returns nothing, so its refusal shows only in the state staying Browse and the count
    // staying 1.
    bed.operations.Clone();
    EXPECT_EQ(bed.list.State(), DataSetState::Browse);
    EXPECT_EQ(bed.list.RecordCount(), 1);
}

// The copy takes the values but not the record number (the first field, numbered by the
// dataset) nor an automatic identity.
TEST(RecordOperations, CloneCopiesValuesButNotNumbersAndIdentities) {
    RecordBed bed;
    bed.AddCari(5, QStringLiteral("K5"));
    bed.list.Open();
    bed.operations.Clone();
    ASSERT_EQ(bed.list.State(), DataSetState::Insert);
    // The record number is 6, one above the only existing 5. OTOID, by contrast, is left null
    // rather than copied.
    EXPECT_EQ(bed.list.FieldByName(QStringLiteral("CARIID")).AsInteger(), 6);
    EXPECT_EQ(bed.list.FieldByName(QStringLiteral("KODU")).AsString(), QStringLiteral("K5"));
    EXPECT_EQ(bed.list.FieldByName(QStringLiteral("ADI")).AsString(), QStringLiteral("Ayşe"));
    EXPECT_DOUBLE_EQ(bed.list.FieldByName(QStringLiteral("TUTAR")).AsFloat(), 12.5);
    EXPECT_TRUE(bed.list.FieldByName(QStringLiteral("OTOID")).IsNull());
    EXPECT_TRUE(bed.operations.Save({}));
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 2);
}

// DeleteRows takes list positions: {0, 2} are CARIID 1 and 3, which leaves CARIID 2.
TEST(RecordOperations, DeleteAsksAndRemovesTheMarkedRows) {
    RecordBed bed;
    for (int id = 1; id <= 3; ++id)
        bed.AddCari(id, QString::number(id));
    bed.list.Open();
    // A No answer returns false and deletes nothing.
    bed.messages.answerNo();
    EXPECT_FALSE(bed.operations.DeleteRows({0, 2}));
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 3);

    bed.messages.answerYes();
    EXPECT_TRUE(bed.operations.DeleteRows({0, 2}));
    // The question counts the marked rows.
    EXPECT_EQ(bed.messages.texts(MessageKind::YesNoCancel).last(),
              "2 Adet Seçili Kayıt Silinecektir. Emin misiniz ? ");
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 1);
    EXPECT_EQ(bed.count(QStringLiteral("CARI"), QStringLiteral("CARIID=2")), 1);
    EXPECT_EQ(bed.list.RecordCount(), 1);
}

// A row still referred to stops the whole deletion; the message names the referring table.
TEST(RecordOperations, DeleteOfAReferencedRowNamesTheRelatedTableAndDeletesNothing) {
    RecordBed bed;
    for (int id = 1; id <= 3; ++id)
        bed.AddCari(id, QString::number(id));
    // Only CARIID 2 is referenced, yet rows 0 and 2 are not deleted either: the whole deletion is
    // refused.
    bed.AddHareket(1, 2);
    bed.list.Open();
    bed.messages.answerYes();
    try {
        bed.operations.DeleteRows({0, 1, 2});
        FAIL() << "the delete must be refused";
    } catch (const InputFailure& failure) {
        EXPECT_EQ(failure.text(), RelatedRecordError::Prefix() + "HAREKET");
    }
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 3);
    // The list is reread after the refusal and shows the three rows again.
    EXPECT_EQ(bed.list.RecordCount(), 3) << "the list shows again what the table holds";
}

// A refusal for another reason is reported with the database's own words.
TEST(RecordOperations, DeleteRefusedForAnotherReasonShowsTheDatabaseMessage) {
    RecordBed bed;
    bed.AddCari(1, QStringLiteral("A"));
    // SQLite raises the refusal from a trigger. Any other engine gets a PL/pgSQL function called
    // by a row trigger.
    if (TestDatabase::engine() == SqlEngine::Sqlite) {
        bed.db.execNative(QStringLiteral("CREATE TRIGGER CARI_KORU BEFORE DELETE ON CARI "
                                         "BEGIN SELECT RAISE(ABORT, 'cari silinemez'); END"));
    } else {
        bed.db.execNative(QStringLiteral("CREATE FUNCTION cari_koru() RETURNS trigger AS $$ BEGIN "
                                         "RAISE EXCEPTION 'cari silinemez'; END $$ LANGUAGE plpgsql"));
        bed.db.execNative(QStringLiteral("CREATE TRIGGER cari_koru BEFORE DELETE ON cari "
                                         "FOR EACH ROW EXECUTE FUNCTION cari_koru()"));
    }
    bed.list.Open();
    bed.messages.answerYes();
    try {
        bed.operations.DeleteRows({0});
        FAIL() << "the delete must be refused";
    } catch (const InputFailure& failure) {
        EXPECT_TRUE(failure.text().contains("cari silinemez")) << failure.text().toStdString();
        // A message not caused by a reference must not carry the related-record prefix.
        EXPECT_FALSE(failure.text().startsWith(RelatedRecordError::Prefix()));
    }
    EXPECT_EQ(bed.count(QStringLiteral("CARI")), 1);
}

// A detail row's copy keeps its link to the master but gets a number of its own.
TEST(RecordOperations, DetailCopyKeepsTheMasterLinkWithANewNumber) {
    RecordBed bed;
    bed.AddCari(1, QStringLiteral("A"));
    bed.AddHareket(7, 1);
    bed.detail.Open();
    // These operations work on the detail dataset alone, with no master attached.
    RecordOperations rows(bed.detail, bed.messages);
    rows.AppendCopy();
    // The copy gets 8, one above the existing 7, while CARIID and ACIKLAMA are copied. Post then
    // stores it, giving two rows for CARIID 1.
    EXPECT_EQ(bed.detail.FieldByName(QStringLiteral("HAREKETID")).AsInteger(), 8);
    EXPECT_EQ(bed.detail.FieldByName(QStringLiteral("CARIID")).AsInteger(), 1);
    EXPECT_EQ(bed.detail.FieldByName(QStringLiteral("ACIKLAMA")).AsString(), QStringLiteral("Ödeme"));
    bed.detail.Post();
    EXPECT_EQ(bed.count(QStringLiteral("HAREKET"), QStringLiteral("CARIID=1")), 2);
}
