/*
 * Checks the register transaction on the hotel schema. inOwnSavepoint runs a block so that a block
 * that throws is rolled back alone while earlier blocks stay, and it returns the block's value. A
 * transaction destroyed without commit undoes its work and leaves the connection usable.
 */
#include "KeyRegisterTransaction.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class KeyRegisterTransactionTest : public testing::Test {
protected:
    TestDatabase database{TestDatabase::Content::HotelSchema};
    SqlConnection db{database.parameters()};

    int count(const QString& table) { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_F(KeyRegisterTransactionTest, FailingStatementIsUndoneAloneAndWhatRanBeforeItIsCommitted) {
    {
        KeyRegisterTransaction transaction(db);
        // Statements with a time-out of their own, as the statement operations run them.
        transaction.inOwnSavepoint(
            [&] { db.exec("INSERT INTO ANAHTAR (ODANO, URETIMNO, SAYISI) VALUES ('101', 1, 1)", 300); });
        // The '102' insert succeeds but is undone with the failing insert of its own block, so
        // only '101' remains in ANAHTAR.
        EXPECT_THROW(transaction.inOwnSavepoint([&] {
            db.exec("INSERT INTO ANAHTAR (ODANO, URETIMNO, SAYISI) VALUES ('102', 1, 1)", 300);
            db.exec("INSERT INTO NOSUCHTABLE (X) VALUES (1)", 300);
        }),
                     SqlError);
        // Work after a failed block still runs in the same transaction, and the block's return
        // value comes back from inOwnSavepoint.
        const int rows = transaction.inOwnSavepoint([&] {
            db.exec("INSERT INTO ANAHTARLOG (ODANO, ANAHTARNO) VALUES ('101', 1)");
            return count("ANAHTARLOG");
        });
        EXPECT_EQ(rows, 1);
        transaction.commit();
    }
    EXPECT_EQ(db.scalar("SELECT ODANO FROM ANAHTAR").toString(), "101");
    EXPECT_EQ(count("ANAHTAR"), 1);
    EXPECT_EQ(count("ANAHTARLOG"), 1);
}

TEST_F(KeyRegisterTransactionTest, TransactionNotCommittedLeavesNothing) {
    {
        KeyRegisterTransaction transaction(db);
        db.exec("INSERT INTO ANAHTAR (ODANO, URETIMNO, SAYISI) VALUES ('101', 1, 1)");
    }
    EXPECT_EQ(count("ANAHTAR"), 0);
    db.exec("INSERT INTO ANAHTAR (ODANO, URETIMNO, SAYISI) VALUES ('102', 1, 1)");
    EXPECT_EQ(count("ANAHTAR"), 1) << "the connection works on outside the transaction";
}

} // namespace
