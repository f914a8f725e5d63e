#pragma once

#include "KeyStatement.h"
#include "KeyWriteResult.h"

#include <QSqlRecord>
#include <optional>

#include <QString>
#include <QVariantList>
#include <functional>

class KeyRegisterTransaction;
class SqlConnection;
class SqlStatements;
struct CurrentUserState;
struct KeyRecording;

// The database side of writing a key: the register, the stay, the guest's POS card and the key
// write log, recorded in one transaction that is committed before the card is written, and
// afterwards what became of the card. Nothing here shows a message: the register is locked while
// it works.
class KeyWriteRecorder {
public:
    // station: the name the log row carries while the write is under way.
    KeyWriteRecorder(SqlStatements& statements, SqlConnection& db, const CurrentUserState& user,
                     const QString& station);

    enum class Outcome {
        Recorded,        // committed; the slot is erased and waits for the key
        RegisterRefused, // the register could not take the original key: nothing recorded, card untouched
        RegisterChanged, // the register no longer holds what the key was derived from: nothing recorded
        SlotNotErased,   // the encoder refused the erase: nothing recorded
    };
    // Erases the card's slot; false when the encoder refused.
    using SlotEraser = std::function<bool()>;

    // Records the key, unless the room's register row changed since the window derived the key from
    // it (another station wrote a key for the room). An original key's statements run each in a savepoint of
    // its own: a failing one is undone alone and ends them (registerError tells why), those before it stay;
    // when the register itself could not be written nothing is recorded. A copy key's statements and the log
    // row are not guarded: their errors are thrown and nothing is recorded. The slot is erased only once
    // every row is written, before they are committed, so a refused recording leaves the card as it was;
    // slotErased tells whether a failed commit came after the erase.
    Outcome record(KeyRecording& recording, const SlotEraser& eraseSlot);

    // Puts the outcome of the card write into the key's log row. A key that failed its slot write or
    // its read-back gives back, in the same transaction, the counts its recording added (the
    // register's count, the stay's key count and key-count column); the register keeps the
    // production number, as a card with it may exist. Throws when the database refused it.
    void recordResult(const KeyRecording& recording, KeyWriteResult::Code result);

private:
    bool registerAsSeen(const KeyRecording& recording);
    bool recordOriginalKey(KeyRegisterTransaction& transaction, KeyRecording& recording);
    void takeRegister(KeyRecording& recording);
    void countOriginalInStay(KeyRegisterTransaction& transaction, KeyRecording& recording);
    void recordCopyKey(KeyRecording& recording);
    void takeCopyKeyNumber(KeyRecording& recording);
    void recordGuestPosCard(const KeyRecording& recording);
    void logKey(KeyRecording& recording);
    void giveBackCounts(const KeyRecording& recording);
    void setLogResult(const KeyRecording& recording, KeyWriteResult::Code result);
    // Runs a statement that changes rows; how many it changed.
    int run(const QString& statement, const QVariantList& values = {});
    int run(const KeyStatement& statement) { return run(statement.text, statement.values); }
    std::optional<QSqlRecord> firstRow(const KeyStatement& statement);

    SqlStatements& statements_;
    SqlConnection& db_;
    const CurrentUserState& user_;
    const QString& station_;
    int timeout_ = 0; // read before the register is taken
};
