#pragma once

#include "CheckedGuestKey.h"
#include "GuestKeyForm.h"
#include "KeyCountColumn.h"
#include "KeySlotRecord.h"

#include <QString>
#include <optional>

class EncoderLink;
class MessageService;
class SqlConnection;
class SqlStatements;
class StationMessages;
struct CurrentUserState;
struct KeyWritingSettings;

// "&Kaydet" of the guest key writing window: checks the fields, reads the transponder's code, checks
// it against the POS assignments, erases the slot, records the key in the register, the stay and the
// guest rows and the key write log, and finally writes the slot.
//
// The database steps run in one transaction that is committed before the slot is written, so the
// register never counts a key whose recording failed halfway. The register row of a room is written
// by one station at a time, so two stations never create two rows for one room. No dialog is open
// while the transaction holds its locks: questions are asked before it starts and the notes about the
// register are shown after it ended.
//
// Failures that the program's error box shows (a POS code of another room, a failed copy key or log
// row) are thrown; the slot stays erased and unwritten then.
class GuestKeyWriter {
public:
    enum class Result {
        NotWritten,      // a check failed, the clerk said no, or the encoder refused the erase
        SlotWriteFailed, // the database rows are written but the slot could not be written
        Written,
    };

    struct Outcome {
        Result result = Result::NotWritten;
        int slot = 0;
        KeySlotRecord record; // what was written to the slot
    };

    GuestKeyWriter(StationMessages& stationMessages, EncoderLink& encoder, SqlStatements& statements,
                   SqlConnection& db, const KeyWritingSettings& settings, const CurrentUserState& user);

    // The form's fields are copied: nothing that changes the window meanwhile changes the key.
    Outcome write(GuestKeyForm form);

private:
    struct Recording {
        CheckedGuestKey key;
        QString stayText;
        QString transponderCode;
        QString posAssignment;
        QString guestNumberText;
        QString keyCountColumn; // empty: the stay's key count is not written
        int stayNumber = 0;
        bool inHouse = false;
        int registerCount = 1; // keys the register counted for the room before this original key
        QString registerError;
    };

    bool readTransponderCode(QString& code, bool& codeRead);
    bool checkPosCard(const Recording& recording);
    bool eraseSlot(int slot);
    bool askBeforeRecording(Recording& recording);
    void record(Recording& recording);
    void recordOriginalKey(Recording& recording);
    void recordCopyKey(Recording& recording);
    void recordGuestPosCard(const Recording& recording);
    void logKey(const Recording& recording);
    void showNotesAfterRecording(const Recording& recording, const GuestKeyForm& form);

    const KeyCountColumn& keyCountColumn();
    MessageService& messages();
    static QString encoderFailure(const QString& message, int status);

    StationMessages& stationMessages_;
    EncoderLink& encoder_;
    SqlStatements& statements_;
    SqlConnection& db_;
    const KeyWritingSettings& settings_;
    const CurrentUserState& user_;
    // The columns of RES do not change while the station runs: the setting's column is looked up once.
    std::optional<KeyCountColumn> keyCountColumn_;
};
