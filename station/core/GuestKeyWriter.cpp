/*
 * Carries out one press of the save button of the guest key window. write() first runs checkedKey,
 * readCodeAndCheckPosCard and askBeforeRecording, which show messages or ask the clerk and can
 * stop with the card untouched. It then hands the key to KeyWriteRecorder together with a callback
 * that erases the slot, and finally writeSlot writes, optionally verifies and logs the slot
 * through recordResult. The returned Outcome names the slot, the record and what became of the
 * card. Between presses the writer keeps ownOriginal_, the register state its last original key
 * left, and the cached keyCountColumn_.
 */
#include "GuestKeyWriter.h"

#include "EncoderLink.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "GuestKeyChecks.h"
#include "GuestKeyStatements.h"
#include "KeyRecording.h"
#include "KeyWritingSettings.h"
#include "MessageService.h"
#include "SlotVerification.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationMessages.h"

#include <QSqlRecord>
#include <stdexcept>

namespace {

// The error the program's error box shows; it ends the write.
class GuestKeyWriteError : public std::runtime_error {
public:
    // toStdString gives UTF-8, so the Turkish text reaches what() as UTF-8 bytes.
    explicit GuestKeyWriteError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Date-time columns come back without a time zone on one engine and with one on the other.
bool sameWallClockTime(const QDateTime& a, const QDateTime& b) {
    // Only the date and the time of day are compared, so a value with a zone matches one without;
    // an invalid first value, such as a null column, never matches.
    return a.isValid() && a.date() == b.date() && a.time() == b.time();
}

// Followed by the SQL error text; used both when the register row cannot be read and when the
// recording left a register error.
const QString RegisterNotRecorded =
    QStringLiteral("Anahtar üretim numarası veritabına kaydedilemedi! Nedeni: ");

// Shown when the recorder reports RegisterChanged.
const QString RegisterChanged =
    QStringLiteral("Bu odaya siz \"Bul\" düğmesine bastıktan sonra başka bir istasyonda anahtar yazıldı. "
                   "Anahtar yazılmadı; lütfen \"Bul\" düğmesine yeniden basınız!");

} // namespace

// settings_ is held by reference, so the settings object must outlive the writer, and a later
// change to KeyCountFieldName is seen by keyCountColumn().
GuestKeyWriter::GuestKeyWriter(StationMessages& stationMessages, EncoderLink& encoder,
                               SqlStatements& statements, SqlConnection& db,
                               const KeyWritingSettings& settings, const CurrentUserState& user)
    : stationMessages_(stationMessages), encoder_(encoder), statements_(statements), db_(db),
      settings_(settings), recorder_(statements, db, user, settings.StationName) {}

// Questions and error-log entries go through this service, while plain notes use stationMessages_
// directly.
MessageService& GuestKeyWriter::messages() {
    return stationMessages_.messages();
}

// Looks the column up again when nothing is cached, when the setting now names another column, or
// when the last lookup could not reach the database; otherwise the cached answer is returned.
const KeyCountColumn& GuestKeyWriter::keyCountColumn() {
    if (!keyCountColumn_ || keyCountColumn_->name() != settings_.KeyCountFieldName ||
        !keyCountColumn_->isSettled())
        keyCountColumn_ = KeyCountColumn::resolve(db_, settings_.KeyCountFieldName);
    return *keyCountColumn_;
}

// A link failure gets its own text after a space; any other status is appended right after "Hata
// No", so status 7 gives "... Hata No7".
QString GuestKeyWriter::encoderFailure(const QString& message, int status) {
    if (EncoderStatus::isLinkFailure(status))
        return message + QLatin1Char(' ') + EncoderTexts::linkFailureText(status);
    return message + QStringLiteral(" Hata No") + QString::number(status);
}

GuestKeyWriter::Outcome GuestKeyWriter::write(GuestKeyForm form) {
    Outcome outcome;
    std::optional<KeyRecording> recording = checkedKey(form);
    if (!recording)
        return outcome;
    // Slot and record are filled before any question, so even a NotWritten outcome names the slot
    // that was chosen.
    outcome.slot = recording->key.slot;
    outcome.record = recording->key.slotRecord();
    // Every question is answered before the card is touched: a "Hayır" leaves the card as it was.
    if (!readCodeAndCheckPosCard(*recording) || !askBeforeRecording(*recording))
        return outcome;
    // Keeps the register state the window saw before followOwnOriginal may replace it;
    // rememberOwnOriginal stores this one as "before", so a second press from the same window
    // matches again.
    const std::optional<KeyRegisterState> seenByWindow = recording->registerSeen;
    followOwnOriginal(*recording);
    int eraseStatus = EncoderStatus::Success;
    // Replaced by record's return value; an exception other than SqlError leaves write() with the
    // slot untouched by this code.
    KeyWriteRecorder::Outcome recorded = KeyWriteRecorder::Outcome::RegisterRefused;
    try {
        // The callback keeps the encoder status for the message below and tells the recorder only
        // whether the erase succeeded.
        recorded = recorder_.record(*recording, [&] {
            eraseStatus = encoder_.EraseSlot(outcome.slot);
            return eraseStatus == EncoderStatus::Success;
        });
    } catch (const SqlError& error) {
        // While recording->slotErased is false the card is unchanged, so the SQL error goes to the
        // caller; only an erased slot gets the SlotErased result and its own message.
        if (!recording->slotErased)
            throw;
        outcome.result = Result::SlotErased;
        showErasedButNotRecorded(outcome.slot, error.text());
        return outcome;
    }
    // Another station wrote a key after the window's lookup; the result stays NotWritten.
    if (recorded == KeyWriteRecorder::Outcome::RegisterChanged) {
        stationMessages_.ShowStationMessage(RegisterChanged);
        return outcome;
    }
    // The erase failed; eraseStatus holds the encoder's status set by the callback.
    if (recorded == KeyWriteRecorder::Outcome::SlotNotErased) {
        stationMessages_.ShowStationMessage(
            encoderFailure(QStringLiteral("Programlamada hata var!"), eraseStatus));
        return outcome;
    }
    // writeSlot writes and verifies this refreshed record, not the one taken before the questions.
    outcome.record = recording->key.slotRecord(); // with the key number the register gave
    // Reached for RegisterRefused too, so a register error is still shown.
    showNotesAfterRecording(*recording, form);
    if (recorded == KeyWriteRecorder::Outcome::RegisterRefused)
        return outcome; // the register does not hold the key's production number: the card stays as it was
    // Stored before the card write, so a failed write leaves ownOriginal_ set for the next press
    // in the same window.
    rememberOwnOriginal(*recording, seenByWindow);
    outcome.result = writeSlot(*recording, outcome);
    return outcome;
}

// When the last original key this writer recorded was for the same room and the window still shows
// the state from before it, the state this station left is put in its place, so the station's own
// write is not taken for another station's.
void GuestKeyWriter::followOwnOriginal(KeyRecording& recording) const {
    if (ownOriginal_ && recording.registerSeen && ownOriginal_->room == recording.key.roomText &&
        *recording.registerSeen == ownOriginal_->before)
        recording.registerSeen = ownOriginal_->after;
}

void GuestKeyWriter::rememberOwnOriginal(const KeyRecording& recording,
                                         const std::optional<KeyRegisterState>& seen) {
    // Only original keys with a known window state are remembered, and only the latest one is
    // kept.
    if (!recording.key.isOriginal() || !seen)
        return;
    ownOriginal_ =
        OwnOriginal{recording.key.roomText, *seen,
                    KeyRegisterState{true, recording.key.productionNumber, recording.key.checkout}};
}

// The commit failed after the erase: the card lost its key and the database knows of no new one.
void GuestKeyWriter::showErasedButNotRecorded(int slot, const QString& reason) {
    // The slot number goes into %1, for example slot 2 gives "kartın 2. sayfası"; the same text
    // goes to the error log and to the clerk.
    const QString text =
        QStringLiteral("Anahtar veritabanına kaydedilemedi; kartın %1. sayfası silindi! Nedeni: ").arg(slot) +
        reason;
    messages().AppendErrorLog(text);
    stationMessages_.ShowStationMessage(text);
}

// The fields checked, and the clerk's word when the key is for no stay.
std::optional<KeyRecording> GuestKeyWriter::checkedKey(const GuestKeyForm& form) {
    // check() yields either the failure text or the checked key.
    const auto checked = GuestKeyChecks::check(form);
    if (const auto* failure = std::get_if<QString>(&checked)) {
        stationMessages_.ShowStationMessage(*failure);
        return std::nullopt;
    }
    KeyRecording recording;
    recording.key = std::get<CheckedGuestKey>(checked);
    recording.registerSeen = form.registerSeen;
    recording.stayNumber = form.stayNumber;
    recording.inHouse = form.inHouseFlag;
    // A guest number of 0 or less leaves the text empty; askBeforeRecording then puts "1" for an
    // original key or "-1" for a copy.
    recording.guestNumberText = *form.guestKey > 0 ? QString::number(*form.guestKey) : QString();
    // Without a stay the clerk must confirm; a "no" returns nothing and the card stays untouched.
    if (form.stayNumber == 0 && !stationMessages_.AskStationConfirmation(QStringLiteral(
                                    "Rezervasyon veya konaklayan bilgisi yok! Yine de anahtar yazılsın mı?")))
        return std::nullopt;
    return recording;
}

bool GuestKeyWriter::readCodeAndCheckPosCard(KeyRecording& recording) {
    bool codeRead = false;
    if (!readTransponderCode(recording.transponderCode, codeRead))
        return false;
    // The POS check runs only when the code was read, POS cards are in use and the key number is
    // at most 9.
    if (codeRead && settings_.UsePosCard && recording.key.keyNumber <= 9) {
        recording.posAssignment = GuestKeyStatements::posAssignment(recording.transponderCode);
        return checkPosCard(recording);
    }
    return true;
}

bool GuestKeyWriter::readTransponderCode(QString& code, bool& codeRead) {
    const int status = encoder_.ReadTransponderCode(code);
    // On a failed read the code is cleared and codeRead stays false, so the POS check is skipped;
    // the clerk's answer decides whether the write goes on.
    codeRead = status == EncoderStatus::Success;
    if (codeRead)
        return true;
    code.clear();
    stationMessages_.ShowStationMessage(
        encoderFailure(QStringLiteral("Transponder kodu okunamadı!"), status));
    return messages().AskConfirmation(QStringLiteral(
        "Transponder kodu okunmadan bu transponder POS sisteminde kullanılamayacatır. Devam etmek "
        "ister misiniz?"));
}

// A failed query is thrown like any other error here: a card whose holder is unknown is never taken
// for a free one.
bool GuestKeyWriter::checkPosCard(const KeyRecording& recording) {
    const std::optional<QSqlRecord> holder =
        statements_.QueryFirstRow(GuestKeyStatements::posCardHolders(recording.posAssignment));
    // No row means no card holds this code, so the card is free.
    if (!holder)
        return true;
    const QString room = holder->value(QStringLiteral("ODANO")).toString();
    const QString stay = holder->value(QStringLiteral("KNO")).toString();
    // A holder in another room ends the write by throwing; a holder in the same room needs the
    // clerk's confirmation.
    if (room != recording.key.roomText)
        throw GuestKeyWriteError(
            QStringLiteral("Bu anahtar başka bir odaya tanımlanmış kullanılamaz. Tanımlı OdaNo:") + room +
            QStringLiteral(" KNO : ") + stay);
    return messages().AskConfirmation(
        QStringLiteral("Aynı odaya aynı anahtar tanımlı devam etmek istiyormusunuz?"));
}

// The questions of the recording steps, asked before the recording takes the register.
bool GuestKeyWriter::askBeforeRecording(KeyRecording& recording) {
    // Runs first, so any database lookup for the column happens before the register is locked.
    chooseKeyCountColumn(recording);
    if (recording.key.isOriginal())
        return askBeforeOriginalKey(recording);
    // A copy with no guest chosen gets "-1" and a question; answering no stops the write.
    if (recording.guestNumberText.isEmpty()) {
        recording.guestNumberText = QStringLiteral("-1");
        return stationMessages_.AskStationConfirmation(
            QStringLiteral("POS kart için misafir seçilmedi devam edilsin mi?"));
    }
    return true;
}

bool GuestKeyWriter::askBeforeOriginalKey(KeyRecording& recording) {
    if (recording.guestNumberText.isEmpty())
        recording.guestNumberText = QStringLiteral("1");
    std::optional<QSqlRecord> row;
    try {
        const KeyStatement registerRow = GuestKeyStatements::registerRow(recording.key.roomText);
        row = statements_.QueryFirstRow(registerRow.text, registerRow.values);
    } catch (const SqlError& error) {
        // The register cannot be read, so it could not take the key either.
        stationMessages_.ShowStationMessage(RegisterNotRecorded + error.text());
        return false;
    }
    // A register row whose COUTTARIH equals the key's checkout means a key was already given for
    // this stay, so the clerk confirms; no row or another time goes on without asking.
    if (row && sameWallClockTime(SqlDateTimeValue::fromVariant(row->value(QStringLiteral("COUTTARIH"))),
                                 recording.key.checkout))
        return messages().AskConfirmation(
            QStringLiteral("Bu misafir için daha önceden anahtar verilmiş. Yazılan anahtar ile daha önceden "
                           "verilen anahtarlar iptal edilmiş olacak. Emin misiniz?"));
    return true;
}

// The setting's column is written only when RES has it; otherwise its statement fails with the reason.
void GuestKeyWriter::chooseKeyCountColumn(KeyRecording& recording) {
    // Counting needs both a stay and a configured column name; an unusable column keeps its reason
    // in keyCountColumnFailure instead of a name.
    recording.countsInStay = recording.stayNumber > 0 && !settings_.KeyCountFieldName.isEmpty();
    if (!recording.countsInStay)
        return;
    const KeyCountColumn& column = keyCountColumn();
    if (column.isUsable())
        recording.keyCountColumn = column.name();
    else
        recording.keyCountColumnFailure = column.reason();
}

void GuestKeyWriter::showNotesAfterRecording(const KeyRecording& recording, const GuestKeyForm& form) {
    if (!recording.registerError.isEmpty())
        stationMessages_.ShowStationMessage(RegisterNotRecorded + recording.registerError);
    // For example, with registerCount 3 the clerk is told that 2 other keys of the room must be
    // written again.
    if (recording.key.isOriginal() && recording.key.roomText == form.roomReadFromSlot &&
        recording.registerCount > 1)
        stationMessages_.ShowStationMessage(
            QStringLiteral("Bu odanın asıl anahtarı yeniden yazıldı. Bu odaya ait diğer ") +
            QString::number(recording.registerCount - 1) +
            QStringLiteral(" anahtarın da yeniden yazılması gerekiyor!"));
}

// Writes the slot and puts what became of the card into the log row; the counts of a failed write
// go back before its message, so no other station counts on a key that is not there.
GuestKeyWriter::Result GuestKeyWriter::writeSlot(const KeyRecording& recording, const Outcome& outcome) {
    const int status = encoder_.WriteSlot(outcome.slot, outcome.record);
    if (status != EncoderStatus::Success) {
        recordResult(recording, KeyWriteResult::SlotWriteFailed);
        stationMessages_.ShowStationMessage(
            encoderFailure(QStringLiteral("Programlamada hata var!"), status));
        return Result::SlotWriteFailed;
    }
    // Without verification the key is logged as Written right after the encoder accepted it.
    if (!settings_.VerifyWrittenKey) {
        recordResult(recording, KeyWriteResult::Written);
        return Result::Written;
    }
    // The encoder took the key; only a read-back shows that the transponder holds it as written.
    const SlotVerification::Result check = SlotVerification::verify(encoder_, outcome.slot, outcome.record);
    if (!check.passed()) {
        recordResult(recording, KeyWriteResult::VerifyFailed);
        stationMessages_.ShowStationMessage(QStringLiteral("Programlamada hata var! ") +
                                            SlotVerification::failureText(check));
        return Result::VerifyFailed;
    }
    // A verified key is logged as WrittenAndVerified but returns the same Written result as an
    // unverified one.
    recordResult(recording, KeyWriteResult::WrittenAndVerified);
    return Result::Written;
}

void GuestKeyWriter::recordResult(const KeyRecording& recording, KeyWriteResult::Code result) {
    try {
        // A failed log update is only shown; the Result already decided stands.
        recorder_.recordResult(recording, result);
    } catch (const SqlError& error) {
        stationMessages_.ShowStationMessage(
            QStringLiteral("Anahtarın yazılma sonucu veritabanına kaydedilemedi! Nedeni: ") + error.text());
    }
}
