#pragma once

#include "GuestKeyForm.h"
#include "KeyCountColumn.h"
#include "KeyRecording.h"
#include "KeySlotRecord.h"
#include "KeyWriteRecorder.h"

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
// it against the POS assignments, asks its questions, records the key in the register, the stay and
// the guest rows and the key write log while the register is locked and erases the slot before that
// is committed (KeyWriteRecorder), writes the slot, and puts what became of the card into the log row.
//
// No dialog is open while the register is locked, and none once the card was touched: every question
// is asked before the recording starts and every note about it is shown after it ended.
//
// Failures that the program's error box shows (a POS code of another room, a POS query that failed, a
// failed copy key or log row) are thrown; the slot is not written then.
class GuestKeyWriter {
public:
    enum class Result {
        NotWritten,      // a check failed, the clerk said no, or the encoder refused the erase: the card
                         // is as it was
        SlotErased,      // the slot was erased, then the database refused the key: the slot is empty
        SlotWriteFailed, // the key was recorded, the slot could not be written: its counts went back
        VerifyFailed,    // the slot was written but did not read back as written: its counts went back
        Written,
    };

    struct Outcome {
        Result result = Result::NotWritten;
        int slot = 0;
        KeySlotRecord record; // what was written to the slot; a copy's key number is the register's
    };

    GuestKeyWriter(StationMessages& stationMessages, EncoderLink& encoder, SqlStatements& statements,
                   SqlConnection& db, const KeyWritingSettings& settings, const CurrentUserState& user);

    EncoderLink& encoder() { return encoder_; }

    // The form's fields are copied: nothing that changes the window meanwhile changes the key.
    Outcome write(GuestKeyForm form);

private:
    std::optional<KeyRecording> checkedKey(const GuestKeyForm& form);
    bool readCodeAndCheckPosCard(KeyRecording& recording);
    bool readTransponderCode(QString& code, bool& codeRead);
    bool checkPosCard(const KeyRecording& recording);
    void showErasedButNotRecorded(int slot, const QString& reason);
    void followOwnOriginal(KeyRecording& recording) const;
    void rememberOwnOriginal(const KeyRecording& recording, const std::optional<KeyRegisterState>& seen);
    bool askBeforeRecording(KeyRecording& recording);
    bool askBeforeOriginalKey(KeyRecording& recording);
    void chooseKeyCountColumn(KeyRecording& recording);
    void showNotesAfterRecording(const KeyRecording& recording, const GuestKeyForm& form);
    Result writeSlot(const KeyRecording& recording, const Outcome& outcome);
    void recordResult(const KeyRecording& recording, KeyWriteResult::Code result);

    const KeyCountColumn& keyCountColumn();
    MessageService& messages();
    static QString encoderFailure(const QString& message, int status);

    StationMessages& stationMessages_;
    EncoderLink& encoder_;
    SqlStatements& statements_;
    SqlConnection& db_;
    const KeyWritingSettings& settings_;
    KeyWriteRecorder recorder_;
    // The columns of RES do not change while the station runs: the setting's column is looked up once.
    std::optional<KeyCountColumn> keyCountColumn_;

    // The register row of the last original key this writer recorded, before and after: "&Kaydet"
    // pressed again in the window still open (its card write failed) finds the row as this station
    // left it, not as the window saw it.
    struct OwnOriginal {
        QString room;
        KeyRegisterState before;
        KeyRegisterState after;
    };
    std::optional<OwnOriginal> ownOriginal_;
};
