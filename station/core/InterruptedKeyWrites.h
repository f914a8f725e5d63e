#pragma once

#include <QStringList>

class SqlStatements;
class StationMessages;

// Key writes that a station left under way: it stopped (killed, power lost) after recording the key
// and before it could note what became of the card, so the card may or may not hold the key. The
// next start marks them as cut short and tells the clerk once which rooms to check.
class InterruptedKeyWrites {
public:
    // Marks every write still under way as cut short; the rooms of those this call marked, each once,
    // in the order they were written. A row is marked by one station only, so no clerk is told twice.
    static QStringList settle(SqlStatements& statements);
    // At start-up after the login: settles them and names their rooms in one message. A database that
    // cannot be read now leaves them under way, to be told at the next start.
    static void tellAtStartUp(SqlStatements& statements, StationMessages& messages);
    static QString message(const QStringList& rooms);
};
