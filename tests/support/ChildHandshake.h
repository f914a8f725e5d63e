#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Lines up the child processes of one test (see ChildTestRun), so that their runs really happen at
// the same time, and tells afterwards whether they did. The parent makes it and gives each child
// the values of its party; a child calls arrive() just before its run and leave() right after it.
// Marker files in one folder do the talking, so no clock of either process is trusted.
class ChildHandshake {
public:
    // In the parent: a fresh meeting folder for `parties` children.
    explicit ChildHandshake(int parties);

    // The values for ChildTestRun of child number `party` (0 to parties - 1), together with `more`.
    QMap<QString, QString> values(int party, QMap<QString, QString> more = {}) const;
    // In the parent, once the children have ended: true when every child's run overlapped every
    // other's (each saw all the others begin before it ended).
    bool overlapped() const;

    // In a child: says it is ready, waits until every party is, then marks its run as begun. False
    // when the others did not come within a minute.
    static bool arrive();
    // In a child, when its run is over: notes whether every other run had begun by now.
    static void leave();
    // In a child: its number.
    static int party();

private:
    QTemporaryDir folder_;
    int parties_;
};
