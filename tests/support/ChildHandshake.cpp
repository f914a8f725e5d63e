/*
 * Lets a test's child processes meet through empty marker files in one folder, each named by kind
 * and party number. The parent's ChildHandshake owns a temporary folder and hands its path, the
 * party count and each child's number over as ChildTestRun values. A child marks ready, polls
 * every millisecond until all parties are ready or a minute has passed, then marks begun; after
 * its run it marks overlapped only if every party had begun, and the parent's overlapped()
 * requires that mark from all of them.
 */
#include "ChildHandshake.h"

#include "ChildTestRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

constexpr int ArrivalTimeoutMilliseconds = 60000;

QString folder() {
    return ChildTestRun::value(QStringLiteral("HANDSHAKE"));
}

int parties() {
    return ChildTestRun::value(QStringLiteral("PARTIES")).toInt();
}

QString marker(const QString& folder, const QString& kind, int party) {
    return QDir(folder).filePath(kind + QString::number(party));
}

void mark(const QString& kind) {
    QFile file(marker(folder(), kind, ChildHandshake::party()));
    // Opening for writing creates the empty file; only whether it exists is ever checked.
    file.open(QIODevice::WriteOnly);
}

bool allMarked(const QString& folder, const QString& kind, int parties) {
    for (int party = 0; party < parties; ++party)
        if (!QFile::exists(marker(folder, kind, party)))
            return false;
    return true;
}

} // namespace

ChildHandshake::ChildHandshake(int parties) : parties_(parties) {}

QMap<QString, QString> ChildHandshake::values(int party, QMap<QString, QString> more) const {
    more.insert(QStringLiteral("HANDSHAKE"), folder_.path());
    more.insert(QStringLiteral("PARTIES"), QString::number(parties_));
    more.insert(QStringLiteral("PARTY"), QString::number(party));
    return more;
}

bool ChildHandshake::overlapped() const {
    return allMarked(folder_.path(), QStringLiteral("overlapped"), parties_);
}

bool ChildHandshake::arrive() {
    mark(QStringLiteral("ready"));
    const QDeadlineTimer deadline(ArrivalTimeoutMilliseconds);
    while (!allMarked(folder(), QStringLiteral("ready"), parties())) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    mark(QStringLiteral("begun"));
    return true;
}

void ChildHandshake::leave() {
    if (allMarked(folder(), QStringLiteral("begun"), parties()))
        mark(QStringLiteral("overlapped"));
}

int ChildHandshake::party() {
    return ChildTestRun::value(QStringLiteral("PARTY")).toInt();
}
