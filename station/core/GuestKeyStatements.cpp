#include "GuestKeyStatements.h"

#include "KeySlotRecord.h"
#include "QuotedSql.h"
#include "SqlDialect.h"

#include <QVariant>

namespace {

QString numberText(int value) {
    return QString::number(value);
}

QString flag(int options, int bit) {
    return (options >> bit) & 1 ? QStringLiteral("1") : QStringLiteral("0");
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

QString GuestKeyStatements::shareStays(const QString& room, bool reservations) {
    if (reservations)
        return "SELECT KNO, CITARIHI, COUTTARIHI, COSAATI, MADI1 From RES WHERE ODANO = " + QuotedSql(room) +
               " AND DURUM=" + QuotedSql("R") + " AND " +
               "CITARIHI =(SELECT MIN(CITARIHI) FROM RES WHERE DURUM=" + QuotedSql("R") +
               " AND ODANO = " + QuotedSql(room) + ")";
    return "SELECT KNO, CITARIHI, COUTTARIHI, COSAATI, MADI1  FROM RES WHERE DURUM=" + QuotedSql("I") +
           " AND ODANO = " + QuotedSql(room);
}

QString GuestKeyStatements::stay(const QString& room, const QString& share, bool reservations) {
    if (reservations)
        return "SELECT KNO,ODA, CITARIHI, COUTTARIHI, COSAATI, MADI1,SHARENO From RES WHERE ODANO = " +
               QuotedSql(room) + "AND MADI1=" + QuotedSql(share) + " AND DURUM=" + QuotedSql("R") + " AND " +
               "CITARIHI =(SELECT MIN(CITARIHI) FROM RES WHERE DURUM=" + QuotedSql("R") +
               " AND ODANO = " + QuotedSql(room) + ")";
    return "SELECT KNO,ODA, CITARIHI, COUTTARIHI, COSAATI, MADI1, SHARENO  FROM RES WHERE DURUM=" +
           QuotedSql("I") + " AND ODANO = " + QuotedSql(room) + " AND MADI1=" + QuotedSql(share);
}

QString GuestKeyStatements::guestList(int stayNumber) {
    return "SELECT SIRA, ADI FROM VWRESKISIMISAFIR WHERE  KNO=0" + numberText(stayNumber) + " ORDER BY SIRA";
}

QString GuestKeyStatements::registerKeyCount(const QString& room) {
    return "SELECT SAYISI FROM ANAHTAR WHERE ODANO = " + QuotedSql(room);
}

QString GuestKeyStatements::registerProduction(const QString& room) {
    return "SELECT URETIMNO, COUTTARIH FROM ANAHTAR WHERE ODANO = " + QuotedSql(room);
}

QString GuestKeyStatements::registerRow(const QString& room) {
    return "SELECT URETIMNO, COUTTARIH, SAYISI FROM ANAHTAR WHERE ODANO = " + QuotedSql(room);
}

QString GuestKeyStatements::updateRegister(const CheckedGuestKey& key, const QString& stayText) const {
    return "UPDATE ANAHTAR SET URETIMNO =" + numberText(key.productionNumber) +
           ", COUTTARIH =" + dialect_.SqlDateTimeLiteral(key.checkout) + ", SAYISI = 1, KNO = " + stayText +
           " " + " WHERE ODANO = " + QuotedSql(key.roomText);
}

QString GuestKeyStatements::insertRegister(const CheckedGuestKey& key, const QString& stayText) const {
    return "INSERT INTO ANAHTAR (ODANO, URETIMNO, COUTTARIH, SAYISI, KNO) VALUES (" +
           QuotedSql(key.roomText) + "," + numberText(key.productionNumber) + "," +
           dialect_.SqlDateTimeLiteral(key.checkout) + ",1," + stayText + ")";
}

QString GuestKeyStatements::countCopyKey(const QString& room) {
    return "UPDATE ANAHTAR SET SAYISI = SAYISI + 1  WHERE ODANO = " + QuotedSql(room);
}

QString GuestKeyStatements::stayKeysOfOriginal(int stayNumber) {
    return "UPDATE RES SET ANAHTAR=1 WHERE KNO=" + numberText(stayNumber);
}

QString GuestKeyStatements::registerCountGivenBack(const QString& room) {
    return "UPDATE ANAHTAR SET SAYISI = SAYISI - 1 WHERE ODANO = " + QuotedSql(room);
}

QString GuestKeyStatements::stayKeysFromRegister(int stayNumber) {
    return "UPDATE RES SET ANAHTAR=(SELECT SAYISI FROM ANAHTAR WHERE ANAHTAR.KNO=RES.KNO AND "
           "RES.ODANO=ANAHTAR.ODANO) WHERE KNO=" +
           numberText(stayNumber);
}

QString GuestKeyStatements::stayKeyCountOfOriginal(const QString& keyCountColumn, int stayNumber) {
    return "UPDATE RES SET " + keyCountColumn + " = 1 WHERE KNO = " + numberText(stayNumber);
}

QString GuestKeyStatements::stayKeyCountOfCopy(const QString& keyCountColumn, int keyNumber, int stayNumber,
                                               bool inHouse) {
    return "UPDATE RES SET " + keyCountColumn + " = " + numberText(keyNumber) +
           " WHERE KNO = " + numberText(stayNumber) + " AND DURUM=" + QuotedSql(inHouse ? "I" : "R");
}

QString GuestKeyStatements::stayKeyCountGivenBack(const QString& keyCountColumn, int keyNumber,
                                                  int stayNumber) {
    return "UPDATE RES SET " + keyCountColumn + " = " + numberText(keyNumber - 1) +
           " WHERE KNO = " + numberText(stayNumber);
}

QString GuestKeyStatements::posAssignment(const QString& transponderCode) {
    return "MKARTNO = " + QuotedSql(transponderCode);
}

QString GuestKeyStatements::posCardHolders(const QString& posAssignment) {
    return "SELECT ODANO,REZKISI.KNO FROM REZKISI INNER JOIN RES ON RES.KNO=REZKISI.KNO WHERE " +
           posAssignment + " AND REZKISI.KNO IN (SELECT KNO FROM RES WHERE DURUM IN('I','R'))";
}

QString GuestKeyStatements::guestPosCard(const QString& posAssignment, int stayNumber,
                                         const QString& guestNumberText) {
    return "UPDATE REZKISI SET " + posAssignment + " WHERE KNO = " + numberText(stayNumber) +
           " AND SIRA=" + guestNumberText;
}

QString GuestKeyStatements::logRow(const CheckedGuestKey& key, const QString& stayText,
                                   const QString& transponderCode, const QString& userCode,
                                   const QDateTime& now) const {
    QStringList values{stayText,
                       QuotedSql(key.roomText),
                       QuotedSql(transponderCode),
                       numberText(key.productionNumber),
                       dialect_.SqlDateTimeLiteral(key.checkout),
                       dialect_.SqlTimeLiteral("HH:MM:SS", key.keyTime()),
                       numberText(key.keyNumber)};
    for (int bit = 0; bit < KeySlotRecord::OptionCount; ++bit)
        values << flag(key.options, bit);
    values << QuotedSql(userCode) << dialect_.SqlDateTimeLiteral(now);
    return "INSERT INTO ANAHTARLOG (KNO,ODANO,VERNO, URETIMNO, COUTTARIH, COUTSAAT, ANAHTARNO, EKHAK1, "
           "EKHAK2, "
           "EKHAK3, EKHAK4, EKHAK5, KAYDEDEN, KAYITTARIH) VALUES (" +
           values.join(',') + ")";
}

QString GuestKeyStatements::logResult() {
    return "UPDATE ANAHTARLOG SET SONUC = ?, ISTASYON = NULL WHERE ANAHTARLOGID = ?";
}

QString GuestKeyStatements::logUnderWay() {
    return "UPDATE ANAHTARLOG SET SONUC = ?, ISTASYON = ? WHERE ANAHTARLOGID = ?";
}

QString GuestKeyStatements::stayGuests(const QVariant& stayNumber) {
    return "SELECT * FROM REZKISI WHERE KNO=" + valueText(stayNumber) + " ORDER BY SIRA";
}

QString GuestKeyStatements::guestFirstName(const QVariant& guestIdentity) {
    return "SELECT ADI FROM MISAFIR WHERE MID=" + valueText(guestIdentity);
}
