#include "StationPresence.h"

#include "SqlConnection.h"
#include "SqlError.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// The first key of the station locks among the advisory locks of the server ("VELM").
constexpr int AdvisoryLockClass = 0x56454C4D;
} // namespace

// An exclusive transaction held open on a database file of its own: while it lasts no other
// connection, of this or another process, can begin one.
class StationPresence::FileLock {
public:
    explicit FileLock(const QString& path) : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        held_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~FileLock() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (held_)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }

private:
    QString name_;
    bool held_ = false;
};

StationPresence::StationPresence(SqlConnection& db, QString station)
    : db_(db), station_(std::move(station)) {}

StationPresence::~StationPresence() = default;

bool StationPresence::claim() {
    if (claimed_)
        return true;
    if (db_.engine() == SqlEngine::Sqlite) {
        auto lock = std::make_unique<FileLock>(lockFilePath(station_));
        claimed_ = lock->held();
        if (claimed_)
            own_ = std::move(lock);
        return claimed_;
    }
    claimed_ = tryAdvisoryLock(station_);
    return claimed_;
}

bool StationPresence::isGone(const QString& station) {
    if (db_.engine() == SqlEngine::Sqlite)
        return FileLock(lockFilePath(station)).held();
    if (!tryAdvisoryLock(station))
        return false;
    db_.exec(QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"), {AdvisoryLockClass, station});
    return true;
}

bool StationPresence::tryAdvisoryLock(const QString& station) {
    QSqlQuery query =
        db_.exec(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"), {AdvisoryLockClass, station});
    return query.next() && query.value(0).toBool();
}

// Beside the hotel database, named by a digest of the station's name (any name gives a file name).
QString StationPresence::lockFilePath(const QString& station) const {
    const QByteArray digest = QCryptographicHash::hash(station.toUtf8(), QCryptographicHash::Sha1).toHex();
    return db_.parameters().filePath + QStringLiteral("-istasyon-") + QString::fromLatin1(digest.left(16));
}
