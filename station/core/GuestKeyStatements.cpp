/*
 * Builds the SQL text and bound values for guest key writing and lookup, returning each as a
 * KeyStatement or a bare QString. Rooms, share codes and codes bind through text(), so a null
 * QString becomes an empty string, and a stay number of 0 binds as a null KNO through stayValue().
 * Production numbers, key numbers and option bits are written into the text as digits, and dates
 * and times as literals built by the dialect. Only the const methods use the SqlDialect the object
 * holds.
 */
#include "GuestKeyStatements.h"

#include "KeySlotRecord.h"
#include "QuotedSql.h"
#include "SqlDialect.h"

#include <QVariant>

namespace {

QString numberText(int value) {
    return QString::number(value);
}

// A text value: an empty text is an empty text, never null, as the quoted texts were.
QVariant text(const QString& value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// No stay is a null KNO.
QVariant stayValue(int stayNumber) {
    return stayNumber == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(stayNumber);
}

// A key value read from a table: a number as a number, anything else as a quoted text.
QString valueText(const QVariant& value) {
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (ok)
        return QString::number(number, 'f', number == qint64(number) ? 0 : 6);
    return QuotedSql(value.toString());
}

} // namespace

QString GuestKeyStatements::roomList() {
    return "SELECT  ODANO FROM [ODALAR] UNION ALL SELECT  '912' FROM [ODALAR] UNION ALL  SELECT  '914' FROM "
           "[ODALAR]  UNION ALL  SELECT  '915' FROM [ODALAR] UNION ALL  SELECT  '999' FROM [ODALAR]";
}

KeyStatement GuestKeyStatements::shareStays(const QString& room, bool reservations) {
    // Only rows whose CITARIHI equals the room's earliest reserved arrival match, so several
    // reservations with that date all appear. The room is bound twice, once for each ODANO
    // placeholder.
    if (reservations)
        return {"SELECT KNO, CITARIHI, COUTTARIHI, COSAATI, MADI1 From RES WHERE ODANO = ? AND DURUM='R' AND "
                "CITARIHI =(SELECT MIN(CITARIHI) FROM RES WHERE DURUM='R' AND ODANO = ?)",
                {text(room), text(room)}};
    return {"SELECT KNO, CITARIHI, COUTTARIHI, COSAATI, MADI1  FROM RES WHERE DURUM='I' AND ODANO = ?",
            {text(room)}};
}

KeyStatement GuestKeyStatements::stay(const QString& room, const QString& share, bool reservations) {
    if (reservations)
        return {"SELECT KNO,ODA, CITARIHI, COUTTARIHI, COSAATI, MADI1,SHARENO From RES WHERE ODANO = ? AND "
                "MADI1=? AND DURUM='R' AND CITARIHI =(SELECT MIN(CITARIHI) FROM RES WHERE DURUM='R' AND "
                "ODANO = ?)",
                {text(room), text(share), text(room)}};
    // The in-house form has no date filter, so every checked-in row of the room with that MADI1
    // matches; the model's find takes the first row.
    return {"SELECT KNO,ODA, CITARIHI, COUTTARIHI, COSAATI, MADI1, SHARENO  FROM RES WHERE DURUM='I' AND "
            "ODANO = ? AND MADI1=?",
            {text(room), text(share)}};
}

KeyStatement GuestKeyStatements::guestList(int stayNumber) {
    return {"SELECT SIRA, ADI FROM VWRESKISIMISAFIR WHERE KNO=? ORDER BY SIRA", {stayNumber}};
}

KeyStatement GuestKeyStatements::registerKeyCount(const QString& room) {
    return {"SELECT SAYISI FROM ANAHTAR WHERE ODANO = ?", {text(room)}};
}

KeyStatement GuestKeyStatements::registerProduction(const QString& room) {
    return {"SELECT URETIMNO, COUTTARIH FROM ANAHTAR WHERE ODANO = ?", {text(room)}};
}

KeyStatement GuestKeyStatements::registerRow(const QString& room) {
    return {"SELECT URETIMNO, COUTTARIH, SAYISI FROM ANAHTAR WHERE ODANO = ?", {text(room)}};
}

KeyStatement GuestKeyStatements::updateRegister(const CheckedGuestKey& key, int stayNumber) const {
    // Only KNO and the room are bound; the production number and checkout are part of the text.
    // SAYISI becomes 1 whatever count the row held.
    return {"UPDATE ANAHTAR SET URETIMNO =" + numberText(key.productionNumber) + ", COUTTARIH =" +
                dialect_.SqlDateTimeLiteral(key.checkout) + ", SAYISI = 1, KNO = ? WHERE ODANO = ?",
            {stayValue(stayNumber), text(key.roomText)}};
}

KeyStatement GuestKeyStatements::insertRegister(const CheckedGuestKey& key, int stayNumber) const {
    return {"INSERT INTO ANAHTAR (ODANO, URETIMNO, COUTTARIH, SAYISI, KNO) VALUES (?," +
                numberText(key.productionNumber) + "," + dialect_.SqlDateTimeLiteral(key.checkout) + ",1,?)",
            {text(key.roomText), stayValue(stayNumber)}};
}

KeyStatement GuestKeyStatements::countCopyKey(const QString& room) {
    // The database raises the count from the value it stores, not from a count this station read
    // earlier.
    return {"UPDATE ANAHTAR SET SAYISI = SAYISI + 1  WHERE ODANO = ?", {text(room)}};
}

KeyStatement GuestKeyStatements::registerCountGivenBack(const QString& room) {
    return {"UPDATE ANAHTAR SET SAYISI = SAYISI - 1 WHERE ODANO = ?", {text(room)}};
}

KeyStatement GuestKeyStatements::stayKeysOfOriginal(int stayNumber) {
    return {"UPDATE RES SET ANAHTAR=1 WHERE KNO=?", {stayNumber}};
}

KeyStatement GuestKeyStatements::stayKeysFromRegister(int stayNumber) {
    // The correlated subquery takes SAYISI from the register row with the same stay and room. When
    // no such row exists it yields NULL, and RES.ANAHTAR becomes NULL.
    return {"UPDATE RES SET ANAHTAR=(SELECT SAYISI FROM ANAHTAR WHERE ANAHTAR.KNO=RES.KNO AND "
            "RES.ODANO=ANAHTAR.ODANO) WHERE KNO=?",
            {stayNumber}};
}

KeyStatement GuestKeyStatements::stayKeyCountOfOriginal(const QString& keyCountColumn, int stayNumber) {
    return {"UPDATE RES SET " + keyCountColumn + " = 1 WHERE KNO = ?", {stayNumber}};
}

KeyStatement GuestKeyStatements::stayKeyCountOfCopy(const QString& keyCountColumn, int keyNumber,
                                                    int stayNumber, bool inHouse) {
    return {"UPDATE RES SET " + keyCountColumn + " = " + numberText(keyNumber) + " WHERE KNO = ? AND DURUM=?",
            {stayNumber, inHouse ? QStringLiteral("I") : QStringLiteral("R")}};
}

KeyStatement GuestKeyStatements::stayKeyCountGivenBack(const QString& keyCountColumn, int keyNumber,
                                                       int stayNumber) {
    // The column takes one less than the given key number: key number 3 writes 2.
    return {"UPDATE RES SET " + keyCountColumn + " = " + numberText(keyNumber - 1) + " WHERE KNO = ?",
            {stayNumber}};
}

QString GuestKeyStatements::posAssignment(const QString& transponderCode) {
    // The same text serves as a WHERE condition in posCardHolders and as a SET assignment in
    // guestPosCard.
    return "MKARTNO = " + QuotedSql(transponderCode);
}

QString GuestKeyStatements::posCardHolders(const QString& posAssignment) {
    return "SELECT ODANO,REZKISI.KNO FROM REZKISI INNER JOIN RES ON RES.KNO=REZKISI.KNO WHERE " +
           posAssignment + " AND REZKISI.KNO IN (SELECT KNO FROM RES WHERE DURUM IN('I','R'))";
}

KeyStatement GuestKeyStatements::guestPosCard(const QString& posAssignment, int stayNumber,
                                              const QString& guestNumberText) {
    // A guest number text that is not a number binds as 0, as QString::toInt returns.
    return {"UPDATE REZKISI SET " + posAssignment + " WHERE KNO = ? AND SIRA=?",
            {stayNumber, guestNumberText.toInt()}};
}

KeyStatement GuestKeyStatements::logRow(const CheckedGuestKey& key, int stayNumber,
                                        const QString& transponderCode, const QString& userCode,
                                        const QDateTime& now) const {
    // Each option bit gives one 0 or 1, lowest bit first into EKHAK1: options 5 (binary 101) start
    // the list with 1,0,1.
    QStringList options;
    for (int bit = 0; bit < KeySlotRecord::OptionCount; ++bit)
        options << ((key.options >> bit) & 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // The bound values fill KNO, ODANO, VERNO and then KAYDEDEN, in that order; every other column
    // is written into the text.
    return {"INSERT INTO ANAHTARLOG (KNO,ODANO,VERNO, URETIMNO, COUTTARIH, COUTSAAT, ANAHTARNO, EKHAK1, "
            "EKHAK2, EKHAK3, EKHAK4, EKHAK5, KAYDEDEN, KAYITTARIH) VALUES (?,?,?," +
                numberText(key.productionNumber) + "," + dialect_.SqlDateTimeLiteral(key.checkout) + "," +
                dialect_.SqlTimeLiteral("HH:MM:SS", key.keyTime()) + "," + numberText(key.keyNumber) + "," +
                options.join(',') + ",?," + dialect_.SqlDateTimeLiteral(now) + ")",
            {stayValue(stayNumber), text(key.roomText), text(transponderCode), text(userCode)}};
}

QString GuestKeyStatements::logResult() {
    return "UPDATE ANAHTARLOG SET SONUC = ?, ISTASYON = NULL WHERE ANAHTARLOGID = ?";
}

QString GuestKeyStatements::logUnderWay() {
    return "UPDATE ANAHTARLOG SET SONUC = ?, ISTASYON = ? WHERE ANAHTARLOGID = ?";
}

QString GuestKeyStatements::stayGuests(const QVariant& stayNumber) {
    // Unlike the other stay lookups, the stay number is written into the text through valueText
    // instead of being bound.
    return "SELECT * FROM REZKISI WHERE KNO=" + valueText(stayNumber) + " ORDER BY SIRA";
}

KeyStatement GuestKeyStatements::guestFirstName(const QVariant& guestIdentity) {
    return {"SELECT ADI FROM MISAFIR WHERE MID=?", {guestIdentity}};
}
