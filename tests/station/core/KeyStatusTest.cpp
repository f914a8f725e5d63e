// The state of a logged key from its write result, its production number against the register's
// and its end of validity against the clock: which fact wins when several apply.
#include "KeyStatus.h"
#include "KeyWriteLogColumns.h"

#include <gtest/gtest.h>

namespace {

const QDateTime now(QDate(2026, 3, 8), QTime(11, 0));

struct Case {
    const char* what;
    KeyWriteResult::Code result;
    int productionNumber;
    QDateTime validUntil;
    KeyStatus::State expected;
};

TEST(KeyStatusTest, StateFromResultRegisterAndClock) {
    const int registerNumber = 5;
    const QDateTime later = now.addSecs(60);
    const Case cases[] = {
        {"read back as written", KeyWriteResult::WrittenAndVerified, 5, later, KeyStatus::Active},
        {"written without read-back", KeyWriteResult::Written, 5, later, KeyStatus::Active},
        {"row from before the result was kept", KeyWriteResult::Unknown, 5, later, KeyStatus::Active},
        {"older production number", KeyWriteResult::WrittenAndVerified, 4, later, KeyStatus::Superseded},
        {"checkout reached this minute", KeyWriteResult::WrittenAndVerified, 5, now, KeyStatus::Expired},
        {"expired and superseded", KeyWriteResult::WrittenAndVerified, 4, now.addDays(-1),
         KeyStatus::Expired},
        {"no checkout known", KeyWriteResult::WrittenAndVerified, 5, QDateTime(), KeyStatus::Active},
        {"did not read back", KeyWriteResult::VerifyFailed, 5, later, KeyStatus::VerifyFailed},
        {"slot write failed, long expired", KeyWriteResult::SlotWriteFailed, 5, now.addDays(-9),
         KeyStatus::WriteFailed},
        {"write under way or its station stopped", KeyWriteResult::UnderWay, 5, later,
         KeyStatus::ResultUnknown},
        {"cut short, superseded", KeyWriteResult::CutShort, 4, later, KeyStatus::CutShort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyStatus::stateOf(c.result, c.productionNumber, registerNumber, c.validUntil, now),
                  c.expected)
            << c.what;
}

// A key whose state comes from its write is called by the same word in the key status window as in
// the key write log's result column, and no two such states share a word.
TEST(KeyStatusTest, StateOfAWriteResultHasTheLogsWord) {
    const QDateTime later = now.addSecs(60);
    QStringList words;
    for (KeyWriteResult::Code result : {KeyWriteResult::SlotWriteFailed, KeyWriteResult::VerifyFailed,
                                        KeyWriteResult::UnderWay, KeyWriteResult::CutShort}) {
        const QString logWord =
            KeyWriteLogColumns::display(KeyWriteResult::columnName(), KeyWriteResult::columnValue(result));
        const KeyStatus::State state = KeyStatus::stateOf(result, 5, 5, later, now);
        EXPECT_NE(state, KeyStatus::Active) << logWord.toStdString();
        EXPECT_EQ(KeyStatus::text(state), logWord) << result;
        EXPECT_FALSE(logWord.isEmpty() || words.contains(logWord)) << logWord.toStdString();
        words << logWord;
    }
}

} // namespace
