#pragma once

#include <QStringList>

class SqlStatements;
class StationMessages;
class StationPresence;

// Key writes that a station left under way: it stopped (killed, power lost) after recording the key
// and before it could note what became of the card, so the card may or may not hold the key. A write
// under way belongs to its station (the log row's ISTASYON names it until that station has heard how
// the write ended): a starting station settles its own such rows and tells its clerk once which rooms
// to check; rows of a station that is not running are marked as cut short without telling anyone
// else, and their station's clerk hears of them at its next start; rows of a running station are left
// to it.
class InterruptedKeyWrites {
public:
    // Settles what this start may settle; the rooms of this station's writes its clerk has not heard
    // of, each once, in the order they were written.
    static QStringList settle(SqlStatements& statements, StationPresence& presence);
    // At start-up after the login: settles them and names this station's rooms in one message. A
    // database that cannot be read now leaves them as they are, to be told at the next start.
    static void tellAtStartUp(SqlStatements& statements, StationMessages& messages,
                              StationPresence& presence);
    static QString message(const QStringList& rooms);

private:
    static QStringList settleOwn(SqlStatements& statements, const QString& station);
    static void settleThoseOfStationsGone(SqlStatements& statements, StationPresence& presence);
};
