#pragma once

#include "CheckedGuestKey.h"

#include <QString>

class SqlDialect;

// The statement texts of guest key writing and lookup. Texts that come from people or tables (rooms,
// share codes, transponder codes, user codes) go in only through QuotedSql; numbers are written by the
// program; dates and times through the dialect's literal builders.
class GuestKeyStatements {
public:
    explicit GuestKeyStatements(const SqlDialect& dialect) : dialect_(dialect) {}

    // The hotel's rooms, then the special numbers 912, 914, 915 and 999 (once per room row).
    static QString roomList();
    // The room's stays whose share codes fill the share box.
    static QString shareStays(const QString& room, bool reservations);
    // The stay the key is for: the in-house stay, or the earliest reservation, with that share code.
    static QString stay(const QString& room, const QString& share, bool reservations);
    static QString guestList(int stayNumber);

    static QString registerKeyCount(const QString& room);
    static QString registerProduction(const QString& room);
    static QString registerRow(const QString& room);
    QString updateRegister(const CheckedGuestKey& key, const QString& stayText) const;
    QString insertRegister(const CheckedGuestKey& key, const QString& stayText) const;
    static QString countCopyKey(const QString& room);
    // A key that did not reach the card is no longer counted.
    static QString registerCountGivenBack(const QString& room);

    static QString stayKeysOfOriginal(int stayNumber);
    // The stay's key count as the register counts it (after a copy key, and when counts go back).
    static QString stayKeysFromRegister(int stayNumber);
    // keyCountColumn must already be known to be a column of RES (see KeyCountColumn).
    static QString stayKeyCountOfOriginal(const QString& keyCountColumn, int stayNumber);
    static QString stayKeyCountOfCopy(const QString& keyCountColumn, int keyNumber, int stayNumber,
                                      bool inHouse);
    static QString stayKeyCountGivenBack(const QString& keyCountColumn, int keyNumber, int stayNumber);

    static QString posAssignment(const QString& transponderCode);
    static QString posCardHolders(const QString& posAssignment);
    static QString guestPosCard(const QString& posAssignment, int stayNumber, const QString& guestNumberText);

    QString logRow(const CheckedGuestKey& key, const QString& stayText, const QString& transponderCode,
                   const QString& userCode, const QDateTime& now) const;
    // What became of the card, for the log row, which its station has now heard of: values result code
    // and ANAHTARLOGID.
    static QString logResult();
    // The row under way and its station: values result code, station name and ANAHTARLOGID.
    static QString logUnderWay();

    static QString stayGuests(const QVariant& stayNumber);
    static QString guestFirstName(const QVariant& guestIdentity);

private:
    const SqlDialect& dialect_;
};
