// "Anahtar Durumu", offscreen on the database: the keys of the room in the room box, and a database
// that cannot be read.
#include "TFKeyStatus.h"
#include "KeyStationTestBed.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checkout for every row in this file: 8 March 11:00, two days after the bed clock's 6 March 09:00
// set in SetUp.
const QDateTime checkout(QDate(2026, 3, 8), QTime(11, 0));

class TFKeyStatusTest : public testing::Test {
protected:
    // Room 101 gets a register row and a verified log row, and room 102 only a log row whose
    // verify failed. Those two rows are where "Geçerli" and "Doğrulanamadı" in the tests below
    // come from.
    void SetUp() override {
        bed.clock.set(QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
        bed.addRegisterRow("101", 5, checkout, 1, 1);
        logKey("101", 5, KeyWriteResult::WrittenAndVerified);
        logKey("102", 7, KeyWriteResult::VerifyFailed);
    }

    // COUTSAAT carries only the time, placed on SqlDialect::timeOnlyDay(). KAYITTARIH is the bed
    // clock's now, so rows logged here are dated 6 March 09:00.
    void logKey(const QString& room, int productionNumber, KeyWriteResult::Code result) {
        bed.db.exec(QStringLiteral("INSERT INTO ANAHTARLOG (ODANO, URETIMNO, COUTTARIH, COUTSAAT, ANAHTARNO, "
                                   "KAYDEDEN, KAYITTARIH, SONUC) VALUES (?, ?, ?, ?, 1, 'AHMET', ?, ?)"),
                    {room, productionNumber, checkout, QDateTime(SqlDialect::timeOnlyDay(), checkout.time()),
                     bed.clock.now(), KeyWriteResult::columnValue(result)});
    }
    // Reads the State column of the window's model row by row, so the order of the result is the
    // list's order.
    QStringList listedStates() const {
        QStringList states;
        for (int row = 0; row < window.model().rowCount(); ++row)
            states << window.model().index(row, KeyStatusModel::State).data().toString();
        return states;
    }

    KeyStationTestBed bed;
    TFKeyStatus window{bed.db};
};

TEST_F(TFKeyStatusTest, ListsTheKeysOfTheRoomInTheRoomBox) {
    window.showRoom("101");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(listedStates(), QStringList{"Geçerli"});

    // The spaces around 102 are typed on purpose: the expected "Doğrulanamadı" shows the room is
    // still found with them.
    window.roomBox()->setText(" 102 ");
    window.listButton()->click();
    EXPECT_EQ(listedStates(), QStringList{"Doğrulanamadı"}) << "the key write log's word for it";

    window.showRoom("");
    EXPECT_EQ(listedStates(), QStringList{});
}

TEST_F(TFKeyStatusTest, ADatabaseThatCannotBeReadEmptiesTheListAndIsShown) {
    QStringList errors;
    window.setErrorHandler([&errors](const QString& text) { errors << text; });
    window.showRoom("101");
    ASSERT_EQ(listedStates(), QStringList{"Geçerli"});

    // After loseDatabase the same button must clear the rows that were listed and send exactly one
    // non-empty text to the error handler.
    bed.loseDatabase();
    window.listButton()->click();
    EXPECT_EQ(listedStates(), QStringList{});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().isEmpty());
}

} // namespace

TEST_F(TFKeyStatusTest, EscClosesTheWindow) {
    window.showRoom("101");
    // The key click below reaches the window only once it is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.roomBox(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}
