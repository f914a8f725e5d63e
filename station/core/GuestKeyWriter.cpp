#include "GuestKeyWriter.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "EncoderLink.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "GuestKeyChecks.h"
#include "GuestKeyStatements.h"
#include "KeyRegisterTransaction.h"
#include "KeyWritingSettings.h"
#include "MessageService.h"
#include "SqlConnection.h"
#include "SqlDateTimeValue.h"
#include "SqlStatements.h"
#include "StationMessages.h"

#include <stdexcept>

namespace {

// The error the program's error box shows; it ends the write.
class GuestKeyWriteError : public std::runtime_error {
public:
    explicit GuestKeyWriteError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Date-time columns come back without a time zone on one engine and with one on the other.
bool sameWallClockTime(const QDateTime& a, const QDateTime& b) {
    return a.isValid() && a.date() == b.date() && a.time() == b.time();
}

} // namespace

GuestKeyWriter::GuestKeyWriter(StationMessages& stationMessages, EncoderLink& encoder,
                               SqlStatements& statements, SqlConnection& db,
                               const KeyWritingSettings& settings, const CurrentUserState& user)
    : stationMessages_(stationMessages), encoder_(encoder), statements_(statements), db_(db),
      settings_(settings), user_(user) {}

MessageService& GuestKeyWriter::messages() {
    return stationMessages_.messages();
}

const KeyCountColumn& GuestKeyWriter::keyCountColumn() {
    if (!keyCountColumn_ || keyCountColumn_->name() != settings_.KeyCountFieldName ||
        !keyCountColumn_->isSettled())
        keyCountColumn_ = KeyCountColumn::resolve(db_, settings_.KeyCountFieldName);
    return *keyCountColumn_;
}

QString GuestKeyWriter::encoderFailure(const QString& message, int status) {
    if (EncoderStatus::isLinkFailure(status))
        return message + QLatin1Char(' ') + EncoderTexts::linkFailureText(status);
    return message + QStringLiteral(" Hata No") + QString::number(status);
}

GuestKeyWriter::Outcome GuestKeyWriter::write(GuestKeyForm form) {
    Outcome outcome;
    const auto checked = GuestKeyChecks::check(form);
    if (const auto* failure = std::get_if<QString>(&checked)) {
        stationMessages_.ShowStationMessage(*failure);
        return outcome;
    }
    Recording recording;
    recording.key = std::get<CheckedGuestKey>(checked);
    recording.stayNumber = form.stayNumber;
    recording.inHouse = form.inHouseFlag;
    recording.guestNumberText = *form.guestKey > 0 ? QString::number(*form.guestKey) : QString();

    if (form.stayNumber == 0 && !stationMessages_.AskStationConfirmation(QStringLiteral(
                                    "Rezervasyon veya konaklayan bilgisi yok! Yine de anahtar yazılsın mı?")))
        return outcome;

    outcome.slot = recording.key.slot;
    outcome.record = recording.key.slotRecord();

    bool codeRead = false;
    if (!readTransponderCode(recording.transponderCode, codeRead))
        return outcome;
    if (codeRead && settings_.UsePosCard && recording.key.keyNumber <= 9) {
        recording.posAssignment = GuestKeyStatements::posAssignment(recording.transponderCode);
        if (!checkPosCard(recording))
            return outcome;
    }

    if (!eraseSlot(recording.key.slot))
        return outcome;
    recording.stayText = form.stayNumber == 0 ? QStringLiteral("null") : QString::number(form.stayNumber);

    if (!askBeforeRecording(recording))
        return outcome;
    record(recording);
    showNotesAfterRecording(recording, form);

    const int status = encoder_.WriteSlot(outcome.slot, outcome.record);
    if (status != EncoderStatus::Success) {
        stationMessages_.ShowStationMessage(
            encoderFailure(QStringLiteral("Programlamada hata var!"), status));
        outcome.result = Result::SlotWriteFailed;
        return outcome;
    }
    outcome.result = Result::Written;
    return outcome;
}

bool GuestKeyWriter::readTransponderCode(QString& code, bool& codeRead) {
    const int status = encoder_.ReadTransponderCode(code);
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

bool GuestKeyWriter::checkPosCard(const Recording& recording) {
    if (!statements_.SqlHasRows(GuestKeyStatements::posCardHolders(recording.posAssignment)))
        return true;
    const QString room = statements_.qRapor.FieldByName(QStringLiteral("ODANO")).AsString();
    const QString stay = statements_.qRapor.FieldByName(QStringLiteral("KNO")).AsString();
    if (room != recording.key.roomText)
        throw GuestKeyWriteError(
            QStringLiteral("Bu anahtar başka bir odaya tanımlanmış kullanılamaz. Tanımlı OdaNo:") + room +
            QStringLiteral(" KNO : ") + stay);
    return messages().AskConfirmation(
        QStringLiteral("Aynı odaya aynı anahtar tanımlı devam etmek istiyormusunuz?"));
}

bool GuestKeyWriter::eraseSlot(int slot) {
    const int status = encoder_.EraseSlot(slot);
    if (status == EncoderStatus::Success)
        return true;
    stationMessages_.ShowStationMessage(encoderFailure(QStringLiteral("Programlamada hata var!"), status));
    return false;
}

// The questions of the recording steps, asked before the transaction takes the register.
bool GuestKeyWriter::askBeforeRecording(Recording& recording) {
    if (recording.stayNumber > 0 && !settings_.KeyCountFieldName.isEmpty()) {
        const KeyCountColumn& column = keyCountColumn();
        if (column.isUsable())
            recording.keyCountColumn = column.name();
        else
            messages().ShowStatusText(column.reason(), 0);
    }
    if (recording.key.isOriginal()) {
        if (recording.guestNumberText.isEmpty())
            recording.guestNumberText = QStringLiteral("1");
        if (statements_.SqlHasRows(GuestKeyStatements::registerRow(recording.key.roomText)) &&
            sameWallClockTime(SqlDateTimeValue::fromVariant(
                                  statements_.qRapor.FieldByName(QStringLiteral("COUTTARIH")).Value()),
                              recording.key.checkout))
            return messages().AskConfirmation(QStringLiteral(
                "Bu misafir için daha önceden anahtar verilmiş. Yazılan anahtar ile daha önceden "
                "verilen anahtarlar iptal edilmiş olacak. Emin misiniz?"));
        return true;
    }
    if (recording.guestNumberText.isEmpty()) {
        recording.guestNumberText = QStringLiteral("-1");
        return stationMessages_.AskStationConfirmation(
            QStringLiteral("POS kart için misafir seçilmedi devam edilsin mi?"));
    }
    return true;
}

void GuestKeyWriter::record(Recording& recording) {
    // Read before the register is taken, so that its settings row is never created inside the transaction.
    statements_.CommandTimeoutSetting();
    KeyRegisterTransaction transaction(db_);
    if (recording.key.isOriginal())
        transaction.guarded(
            "ORIGINAL_KEY", [&] { recordOriginalKey(recording); }, recording.registerError);
    else
        recordCopyKey(recording);
    logKey(recording);
    transaction.commit();
}

void GuestKeyWriter::recordOriginalKey(Recording& recording) {
    const CheckedGuestKey& key = recording.key;
    const GuestKeyStatements statements(db_.dialect());
    recording.registerCount = 1;
    if (statements_.SqlHasRows(GuestKeyStatements::registerRow(key.roomText))) {
        recording.registerCount = statements_.qRapor.FieldByName(QStringLiteral("SAYISI")).AsInteger();
        statements_.ExecuteSqlSecond(statements.updateRegister(key, recording.stayText));
    } else {
        statements_.ExecuteSqlSecond(statements.insertRegister(key, recording.stayText));
    }
    statements_.ExecuteSqlSecond(GuestKeyStatements::stayKeysOfOriginal(recording.stayNumber));
    if (!recording.keyCountColumn.isEmpty())
        statements_.ExecuteSqlSecond(
            GuestKeyStatements::stayKeyCountOfOriginal(recording.keyCountColumn, recording.stayNumber));
    recordGuestPosCard(recording);
}

void GuestKeyWriter::recordCopyKey(Recording& recording) {
    const CheckedGuestKey& key = recording.key;
    statements_.ExecuteSqlSecond(GuestKeyStatements::countCopyKey(key.roomText));
    statements_.ExecuteSqlSecond(GuestKeyStatements::stayKeysOfCopy(recording.stayNumber));
    if (!recording.keyCountColumn.isEmpty())
        statements_.ExecuteSqlSecond(GuestKeyStatements::stayKeyCountOfCopy(
            recording.keyCountColumn, key.keyNumber, recording.stayNumber, recording.inHouse));
    recordGuestPosCard(recording);
}

// The guest's POS card number is the transponder's code (only for a stay and a known key-count setting).
void GuestKeyWriter::recordGuestPosCard(const Recording& recording) {
    if (recording.stayNumber > 0 && !settings_.KeyCountFieldName.isEmpty() &&
        !recording.posAssignment.isEmpty())
        statements_.ExecuteSqlSecond(GuestKeyStatements::guestPosCard(
            recording.posAssignment, recording.stayNumber, recording.guestNumberText));
}

void GuestKeyWriter::logKey(const Recording& recording) {
    const GuestKeyStatements statements(db_.dialect());
    statements_.ExecuteSqlSecond(statements.logRow(
        recording.key, recording.stayText, recording.transponderCode, user_.code, Clock::current().now()));
}

void GuestKeyWriter::showNotesAfterRecording(const Recording& recording, const GuestKeyForm& form) {
    if (!recording.registerError.isEmpty())
        stationMessages_.ShowStationMessage(
            QStringLiteral("Anahtar üretim numarası veritabına kaydedilemedi! Nedeni: ") +
            recording.registerError);
    if (recording.key.isOriginal() && recording.key.roomText == form.roomReadFromSlot &&
        recording.registerCount > 1)
        stationMessages_.ShowStationMessage(
            QStringLiteral("Bu odanın asıl anahtarı yeniden yazıldı. Bu odaya ait diğer ") +
            QString::number(recording.registerCount - 1) +
            QStringLiteral(" anahtarın da yeniden yazılması gerekiyor!"));
}
