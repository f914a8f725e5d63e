/*
 * Keeps the writing window's state (form, room list, share codes, guest list) and fills in the
 * stay, checkout and key numbers from the database as the clerk works, emitting changed() after
 * each step so the window can redraw. prepare() loads a slot's values and then show() reads the
 * rooms. Leaving the room box refills the share box, resets the stay fields, takes a copy key's
 * number from the register, then runs find() and lookUpProductionNumber(). find() picks the
 * in-house or reserved stay, asking the clerk when none is in house, and takeStay() fills the
 * checkout and guest list.
 */
#include "GuestKeyWriteModel.h"

#include "GuestKeyStatements.h"
#include "GuestKeyWindows.h"
#include "MessageService.h"
#include "SqlDateTimeValue.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationMessages.h"

#include <QSqlRecord>

GuestKeyWriteModel::GuestKeyWriteModel(StationMessages& stationMessages, SqlStatements& statements,
                                       PasswordCheck checkOperationPassword, QObject* parent)
    : QObject(parent), stationMessages_(stationMessages), statements_(statements),
      checkOperationPassword_(std::move(checkOperationPassword)) {}

void GuestKeyWriteModel::show() {
    clearForShowing();
    rooms_.clear();
    for (const QSqlRecord& room : statements_.QueryRows(GuestKeyStatements::roomList()))
        rooms_ << room.value(0).toString();
    emit changed();
}

void GuestKeyWriteModel::clearForShowing() {
    // Index -1 empties shareText even while shareItems_ still holds the previous room's codes.
    selectShare(-1);
    closeGuestList();
    productionNumberEditable_ = false;
}

// The new slot's values go in before anything is read, so a failed read never leaves the previous
// key's values in the form.
void GuestKeyWriteModel::prepare(const GuestKeyWritePreparation& preparation) {
    clearForShowing();
    form_.copyMode = preparation.copyMode;
    caption_ = preparation.caption;
    form_.slotText = QString::number(preparation.slot);
    form_.roomText.clear();
    form_.keyNumberText = preparation.keyNumberText;
    form_.productionNumberText = preparation.productionNumberText;
    form_.dayText = preparation.dayText;
    form_.monthText = preparation.monthText;
    form_.yearText = preparation.yearText;
    form_.hourText = preparation.hourText;
    form_.minuteText = preparation.minuteText;
    form_.options = preparation.options;
    // Without a room from the slot, form_.roomReadFromSlot keeps the value it held before.
    if (preparation.roomReadFromSlot)
        form_.roomReadFromSlot = *preparation.roomReadFromSlot;
    // roomText was just cleared and clearForShowing emptied shareText, so both branches remember
    // an empty text; the first non-empty room typed therefore counts as a new room in
    // leaveRoomBox.
    form_.rememberedRoomText = preparation.copyMode ? form_.roomText + form_.shareText : form_.roomText;
    form_.rememberedKeyNumberText = form_.keyNumberText;
    form_.registerSeen.reset();
    emit changed();
    // show() clears the share choice, guest list and production lock again, reads the rooms and
    // emits changed() a second time.
    show();
}

void GuestKeyWriteModel::resetStayFields() {
    form_.stayNumber = 0;
    form_.inHouseFlag = false;
    form_.dayText.clear();
    form_.monthText.clear();
    form_.yearText.clear();
    form_.hourText = QStringLiteral("13");
    form_.minuteText = QStringLiteral("00");
    form_.options.fill(false);
}

void GuestKeyWriteModel::leaveRoomBox() {
    if (room().isEmpty()) {
        resetStayFields();
        emit changed();
        return;
    }
    // The share box is refilled before the same-room check, so a change of guest type refreshes it
    // even when the room stays the same.
    fillShareBox(room());
    // An unchanged room ends here and keeps the stay, key number and production number already
    // shown, without running find; chooseGuestType on a room already handled therefore only
    // refills the share box.
    if (room() == form_.rememberedRoomText) {
        emit changed();
        return;
    }
    form_.rememberedRoomText = room();
    if (form_.copyMode)
        form_.keyNumberText.clear();
    form_.productionNumberText.clear();
    form_.registerSeen.reset();
    resetStayFields();
    // A room made only of spaces passes the emptiness check above but is refused here, after its
    // fields were reset.
    if (room().trimmed().isEmpty()) {
        emit changed();
        stationMessages_.ShowStationMessage(QStringLiteral("Oda no için geçerli bir değer giriniz!"));
        return;
    }
    // A copy key's number is the register count plus one. Without a register row there is no
    // original key, and nothing more is looked up.
    if (form_.copyMode && !copyKeyNumberFromRegister(room())) {
        emit changed();
        return;
    }
    find();
    if (!room().isEmpty() && !form_.keyNumberText.isEmpty())
        lookUpProductionNumber();
    emit changed();
}

void GuestKeyWriteModel::chooseGuestType(bool reservations) {
    form_.reservationsChosen = reservations;
    leaveRoomBox();
}

void GuestKeyWriteModel::chooseShare(int index) {
    selectShare(index);
    find();
}

void GuestKeyWriteModel::chooseGuest(int sira) {
    form_.guestKey = sira;
    emit changed();
}

void GuestKeyWriteModel::selectShare(int index) {
    // Any index outside the list gives -1, so selecting 0 on an empty list leaves no share code.
    shareIndex_ = index >= 0 && index < shareItems_.size() ? index : -1;
    form_.shareText = shareIndex_ >= 0 ? shareItems_.at(shareIndex_) : QString();
}

// The share codes of the room's stays; a room without stays leaves the box as it was.
void GuestKeyWriteModel::fillShareBox(const QString& room) {
    const KeyStatement shareStays = GuestKeyStatements::shareStays(room, form_.reservationsChosen);
    const QList<QSqlRecord> stays = statements_.QueryRows(shareStays.text, shareStays.values);
    if (!stays.isEmpty()) {
        shareItems_.clear();
        for (const QSqlRecord& stay : stays)
            shareItems_ << stay.value(QStringLiteral("MADI1")).toString();
    }
    // Index 0 picks the first new code, or the first of the previous room's codes when this room
    // had no stays.
    selectShare(0);
}

bool GuestKeyWriteModel::copyKeyNumberFromRegister(const QString& room) {
    const KeyStatement keyCount = GuestKeyStatements::registerKeyCount(room);
    const std::optional<QSqlRecord> row = statements_.QueryFirstRow(keyCount.text, keyCount.values);
    if (!row) {
        stationMessages_.ShowStationMessage(
            QStringLiteral("Asıl anahtar yazılmamış. Kopya anahtar yazamazsınız!"));
        return false;
    }
    // SAYISI 2 gives key number 3.
    form_.keyNumberText = QString::number(row->value(QStringLiteral("SAYISI")).toInt() + 1);
    return true;
}

bool GuestKeyWriteModel::runStay(const KeyStatement& statement, std::optional<QSqlRecord>& result,
                                 const QString& errorPrefix, bool resetOnError) {
    // Only SqlError is caught. resetOnError clears every stay field, while false zeroes only the
    // stay number and keeps the dates shown.
    try {
        result = statements_.QueryFirstRow(statement.text, statement.values);
        return true;
    } catch (const SqlError& error) {
        if (resetOnError)
            resetStayFields();
        else
            form_.stayNumber = 0;
        emit changed();
        stationMessages_.ShowStationMessage(errorPrefix + error.text());
        return false;
    }
}

void GuestKeyWriteModel::find() {
    // Each find closes the guest list and forgets the chosen guest, so no guest of the previous
    // stay carries over.
    closeGuestList();
    form_.guestKey = 0;
    if (room().isEmpty()) {
        resetStayFields();
        emit changed();
        return;
    }
    const QString reservationError = QStringLiteral("Rezervasyon kaydı okunamadı! Hata: ");
    std::optional<QSqlRecord> result;
    // On the reservation path a missing row ends with a message and cleared fields, and
    // inHouseFlag is left as it was.
    if (form_.reservationsChosen) {
        if (!runStay(GuestKeyStatements::stay(room(), form_.shareText, true), result, reservationError, true))
            return;
        if (!result) {
            stationMessages_.ShowStationMessage(QStringLiteral(
                "Bu odada misafir yok! Lütfen oda için rezervasyon girdikten sonra işlem yapınız."));
            resetStayFields();
            emit changed();
            return;
        }
        takeStay(result);
        return;
    }

    if (!runStay(GuestKeyStatements::stay(room(), form_.shareText, false), result,
                 QStringLiteral("Check in kaydı okunamadı! Hata: "), false))
        return;
    if (!result) {
        resetStayFields();
        emit changed();
        if (stationMessages_.AskStationConfirmation(
                QStringLiteral("Bu odada konaklayan misafir yok! Rezervasyonlara bakılsın mı?"))) {
            // Switching to reservations also changes what later finds and share boxes search.
            form_.reservationsChosen = true;
            fillShareBox(room());
            emit changed();
            if (!runStay(GuestKeyStatements::stay(room(), form_.shareText, true), result, reservationError,
                         true))
                return;
            // Declining this second question drops the stay; accepting it continues with no stay.
            if (!result && !stationMessages_.messages().AskConfirmation(
                               QStringLiteral("Bu odada misafir yok! Buna rağmen devam edilsin mi?"))) {
                resetStayFields();
                emit changed();
                return;
            }
        }
    }
    // Reached with an in-house stay, with a reservation found after the clerk agreed, or with no
    // stay when the clerk declined the first question or accepted the second. Every one of these
    // sets inHouseFlag.
    form_.inHouseFlag = true;
    takeStay(result);
}

// "&Bul" finds the stay and reads the room's register again: a key refused because another station
// wrote one for the room meanwhile is then derived from what the register holds now.
void GuestKeyWriteModel::findWithRegister() {
    find();
    if (room().isEmpty())
        return;
    // For a copy key the number is derived again from the register count as it stands now.
    if (form_.copyMode && !copyKeyNumberFromRegister(room())) {
        emit changed();
        return;
    }
    if (!form_.keyNumberText.isEmpty())
        lookUpProductionNumber();
    emit changed();
}

// The stay's number, room-holder value, guests and checkout; no stay gives zeros and empty dates.
void GuestKeyWriteModel::takeStay(const std::optional<QSqlRecord>& stay) {
    // No stay gives stay number 0, so the guest list is read for KNO 0.
    form_.stayNumber = stay ? stay->value(QStringLiteral("KNO")).toInt() : 0;
    form_.roomHolderFlag = stay ? stay->value(QStringLiteral("ODA")).toInt() : 0;
    openGuestList(form_.stayNumber);
    const QDate checkout =
        stay ? SqlDateTimeValue::dateFromVariant(stay->value(QStringLiteral("COUTTARIHI"))) : QDate();
    form_.dayText = checkout.isValid() ? QString::number(checkout.day()) : QString();
    form_.monthText = checkout.isValid() ? QString::number(checkout.month()) : QString();
    form_.yearText = checkout.isValid() ? QString::number(checkout.year()) : QString();
    const QTime time =
        stay ? SqlDateTimeValue::timeFromVariant(stay->value(QStringLiteral("COSAATI"))) : QTime();
    const int hour = time.isValid() ? time.hour() : 0;
    const int minute = time.isValid() ? time.minute() : 0;
    // A zero hour or minute falls back to 13 and 00: a COSAATI of 00:30 shows as 13:30, and a
    // missing time shows as 13:00.
    form_.hourText = hour == 0 ? QStringLiteral("13") : QString::number(hour);
    form_.minuteText = minute == 0 ? QStringLiteral("00") : QString::number(minute);
    emit changed();
}

void GuestKeyWriteModel::openGuestList(int stayNumber) {
    guests_.clear();
    const KeyStatement guestList = GuestKeyStatements::guestList(stayNumber);
    for (const QSqlRecord& guest : statements_.QueryRows(guestList.text, guestList.values))
        guests_.append(
            {guest.value(QStringLiteral("SIRA")).toInt(), guest.value(QStringLiteral("ADI")).toString()});
    // The list counts as open even when the stay has no guests.
    guestListOpen_ = true;
}

void GuestKeyWriteModel::closeGuestList() {
    guests_.clear();
    guestListOpen_ = false;
}

void GuestKeyWriteModel::lookUpProductionNumber() {
    bool ok = false;
    const int keyNumber = form_.keyNumberText.trimmed().toInt(&ok);
    QString refusal;
    // An original key must be 1 and a copy at least 2. A non-number, 0 or a negative number gets
    // the general message.
    if (!ok || keyNumber <= 0)
        refusal = QStringLiteral("Anahtar no için geçerli bir değer giriniz!");
    else if (form_.copyMode && keyNumber < 2)
        refusal = QStringLiteral("Kopya anahtarın anahtar no su için geçerli bir değer giriniz!");
    else if (!form_.copyMode && keyNumber != 1)
        refusal = QStringLiteral("Asıl anahtarın anahtar no su 1 olmalı!");
    if (!refusal.isEmpty()) {
        stationMessages_.ShowStationMessage(refusal);
        return;
    }
    const KeyStatement registerRow = GuestKeyStatements::registerProduction(room());
    const std::optional<QSqlRecord> row = statements_.QueryFirstRow(registerRow.text, registerRow.values);
    // The register state is stored before any branch, including when no row is found.
    form_.registerSeen = KeyRegisterState::of(row);
    if (!row) {
        if (!form_.copyMode)
            form_.productionNumberText = QStringLiteral("0");
        emit changed();
        stationMessages_.ShowStationMessage(
            QStringLiteral("Bu anahtarın üretim numarası sistemde bulunamadı!"));
        return;
    }
    const int production = row->value(QStringLiteral("URETIMNO")).toInt();
    // Only an original key reaches here with 1, since copies below 2 are refused above. The
    // production number wraps at 64: 5 gives 6, and 63 gives 0.
    if (keyNumber == 1) {
        form_.productionNumberText = QString::number((production + 1) % 64);
    } else {
        // A copy key expires with the room's current original key.
        form_.productionNumberText = QString::number(production);
        const QVariant checkoutValue = row->value(QStringLiteral("COUTTARIH"));
        // The register's checkout replaces the date and time taken from the stay; a null COUTTARIH
        // keeps those.
        if (!checkoutValue.isNull()) {
            const QDateTime checkout = SqlDateTimeValue::fromVariant(checkoutValue);
            form_.dayText = QString::number(checkout.date().day());
            form_.monthText = QString::number(checkout.date().month());
            form_.yearText = QString::number(checkout.date().year());
            form_.hourText = QString::number(checkout.time().hour());
            form_.minuteText = QString::number(checkout.time().minute());
        }
    }
    emit changed();
}

void GuestKeyWriteModel::keyRecorded(int keyNumber) {
    form_.keyNumberText = QString::number(keyNumber);
    emit changed();
}

void GuestKeyWriteModel::unlockProductionNumber() {
    // With no password check supplied, or with a refused password, the field stays locked and no
    // signal is sent.
    if (checkOperationPassword_ && checkOperationPassword_(QString::fromLatin1(ProductionNumberOperation))) {
        productionNumberEditable_ = true;
        emit changed();
    }
}
