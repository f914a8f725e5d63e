#pragma once

#include <QString>
#include <memory>

class SqlConnection;

// Which stations are running, as the database tells it: a running station holds a lock named after
// it for as long as it runs, and the lock goes with the station however it stops (killed, power
// lost). On PostgreSQL the lock is a session-level advisory lock of the station's connection; on
// SQLite it is the exclusive lock of a small database file of the station's own beside the hotel
// database, which the operating system lets go of with the process.
class StationPresence {
public:
    StationPresence(SqlConnection& db, QString station);
    ~StationPresence();
    StationPresence(const StationPresence&) = delete;
    StationPresence& operator=(const StationPresence&) = delete;

    const QString& station() const { return station_; }
    // Takes this station's lock; false when another process of the same station holds it (or the
    // lock cannot be taken). Throws SqlError when the database cannot be asked.
    bool claim();
    // True when the named station holds no lock: it is not running. Throws SqlError.
    bool isGone(const QString& station);

private:
    class FileLock;
    bool tryAdvisoryLock(const QString& station);
    QString lockFilePath(const QString& station) const;

    SqlConnection& db_;
    QString station_;
    std::unique_ptr<FileLock> own_; // SQLite: the lock held while the station runs
    bool claimed_ = false;
};
