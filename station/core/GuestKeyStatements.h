#pragma once

#include "CheckedGuestKey.h"
#include "KeyStatement.h"

#include <QString>

class SqlDialect;

// The statements of guest key writing and lookup. Rooms, share codes, stays, transponder and user
// codes are bound values; the key-count column's name is checked against RES before it gets here
// (KeyCountColumn); the POS assignment is a condition made here with its code quoted (QuotedSql), as
// it is written into two statements; dates and times go through the dialect's literal builders.
class GuestKeyStatements {
public:
    explicit GuestKeyStatements(const SqlDialect& dialect) : dialect_(dialect) {}

    // The hotel's rooms, then the special numbers 912, 914, 915 and 999 (once per room row).
    static QString roomList();
    // The room's stays whose share codes fill the share box.
    static KeyStatement shareStays(const QString& room, bool reservations);
    // The stay the key is for: the in-house stay, or the earliest reservation, with that share code.
    static KeyStatement stay(const QString& room, const QString& share, bool reservations);
    static KeyStatement guestList(int stayNumber);

    static KeyStatement registerKeyCount(const QString& room);
    static KeyStatement registerProduction(const QString& room);
    static KeyStatement registerRow(const QString& room);
    // stayNumber 0: the key is for no stay (KNO null).
    KeyStatement updateRegister(const CheckedGuestKey& key, int stayNumber) const;
    KeyStatement insertRegister(const CheckedGuestKey& key, int stayNumber) const;
    static KeyStatement countCopyKey(const QString& room);
    // A key that did not reach the card is no longer counted.
    static KeyStatement registerCountGivenBack(const QString& room);

    static KeyStatement stayKeysOfOriginal(int stayNumber);
    // The stay's key count as the register counts it (after a copy key, and when counts go back).
    static KeyStatement stayKeysFromRegister(int stayNumber);
    // keyCountColumn must already be known to be a column of RES (see KeyCountColumn).
    static KeyStatement stayKeyCountOfOriginal(const QString& keyCountColumn, int stayNumber);
    static KeyStatement stayKeyCountOfCopy(const QString& keyCountColumn, int keyNumber, int stayNumber,
                                           bool inHouse);
    static KeyStatement stayKeyCountGivenBack(const QString& keyCountColumn, int keyNumber, int stayNumber);

    static QString posAssignment(const QString& transponderCode);
    static QString posCardHolders(const QString& posAssignment);
    static KeyStatement guestPosCard(const QString& posAssignment, int stayNumber,
                                     const QString& guestNumberText);

    KeyStatement logRow(const CheckedGuestKey& key, int stayNumber, const QString& transponderCode,
                        const QString& userCode, const QDateTime& now) const;
    // What became of the card, for the log row, which its station has now heard of: values result code
    // and ANAHTARLOGID.
    static QString logResult();
    // The row under way and its station: values result code, station name and ANAHTARLOGID.
    static QString logUnderWay();

    static QString stayGuests(const QVariant& stayNumber);
    static KeyStatement guestFirstName(const QVariant& guestIdentity);

private:
    const SqlDialect& dialect_;
};
