#include "SqlConnection.h"

#include "PostgresDialect.h"
#include "PostgresLoginProbe.h"
#include "QuotedSql.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlTokenizer.h"
#include "SqliteFunctions.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <optional>
#include <sqlite3.h>

namespace {

QAtomicInteger<quint64> connectionCounter;
// The port a server listens on when none is given.
constexpr int kDefaultServerPort = 5432;
// How long the second look at a refused connection may take.
constexpr int kLoginProbeSeconds = 10;

QString errorText(const QSqlError& error) {
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.text().trimmed() : database;
}

// The value as bound to a statement: date-times in the literal form.
QVariant boundValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(SqlDialect::dateTimeText(value.toDateTime()));
    case QMetaType::QDate:
        return value.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(SqlDialect::dateTimeText(value.toDate().startOfDay()));
    default:
        return value;
    }
}

} // namespace

SqlConnection::SqlConnection(const SqlConnectionParameters& parameters)
    : name_(QStringLiteral("velmora-sql-%1").arg(++connectionCounter)), parameters_(parameters) {}

SqlConnection::~SqlConnection() {
    unregister();
}

void SqlConnection::setParameters(const SqlConnectionParameters& parameters) {
    close();
    parameters_ = parameters;
}

const SqlDialect& SqlConnection::dialect() const {
    return SqlDialect::forEngine(parameters_.engine);
}

bool SqlConnection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

void SqlConnection::close() {
    inTransaction_ = false;
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::database(name_, false).close();
}

void SqlConnection::unregister() {
    close();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
}

void SqlConnection::open() {
    if (isOpen())
        return;
    if (beforeConnect_)
        beforeConnect_(*this);
    // The hook may have changed engine or place: register afresh each time.
    unregister();
    serverTimeoutSeconds_ = 0;
    if (parameters_.engine == SqlEngine::Sqlite)
        openSqlite();
    else
        openPostgres();
}

void SqlConnection::openSqlite() {
    const QString path = parameters_.filePath;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        throw SqlError(QStringLiteral("Veritabanı dosyası bulunamadı: ") + QDir::toNativeSeparators(path));
    if (!file.isFile())
        throw SqlError(QStringLiteral("Veritabanı dosyası değil, bir klasör: ") +
                       QDir::toNativeSeparators(path));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open()) {
            const QString text = errorText(db.lastError());
            db = QSqlDatabase();
            unregister();
            throw SqlError(QStringLiteral("Veritabanı dosyası açılamadı: ") + path + QStringLiteral(" (") +
                           text + QStringLiteral(")"));
        }
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            SqliteFunctions::install(*static_cast<sqlite3* const*>(handle.data()), &deadline_);
    }
    // The first read of the file tells whether it is a database at all. SQLite keeps references
    // unchecked unless each connection asks, so that a row another table refers to is refused on
    // delete here as it is on the server.
    for (const QString& pragma :
         {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA foreign_keys = ON")}) {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        if (query.exec(pragma))
            continue;
        const QString text = errorText(query.lastError());
        query = QSqlQuery();
        unregister();
        if (text.contains(QStringLiteral("not a database"), Qt::CaseInsensitive))
            throw SqlError(QStringLiteral("Dosya bir veritabanı değil: ") + QDir::toNativeSeparators(path) +
                           QStringLiteral(" (") + text + QStringLiteral(")"));
        throw SqlError(QStringLiteral("Veritabanı dosyası açılamadı: ") + QDir::toNativeSeparators(path) +
                       QStringLiteral(" (") + text + QStringLiteral(")"));
    }
}

SqlConnection::ServerAddress SqlConnection::serverAddress() const {
    ServerAddress address{parameters_.host, parameters_.port};
    const qsizetype colon = address.host.lastIndexOf(u':');
    if (colon > 0 && !address.host.contains(u']')) {
        bool ok = false;
        const int hostPort = address.host.mid(colon + 1).toInt(&ok);
        if (ok) {
            address.port = hostPort;
            address.host = address.host.left(colon);
        }
    }
    return address;
}

void SqlConnection::openPostgres() {
    const auto [host, port] = serverAddress();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        db.setHostName(host);
        if (port > 0)
            db.setPort(port);
        db.setDatabaseName(PostgresDialect::serverDatabaseName(parameters_.database));
        db.setUserName(parameters_.user);
        if (!parameters_.password.isEmpty())
            db.setPassword(parameters_.password);
        // Standard strings are asked for in the start-up packet, so that they hold before the
        // driver looks at how the server reads literals, and win over a database or role default.
        db.setConnectOptions(QStringLiteral("connect_timeout=45;application_name=Velmora;"
                                            "options='-c standard_conforming_strings=on'"));
        if (!db.open()) {
            const QString text = errorText(db.lastError());
            db = QSqlDatabase();
            unregister();
            throw refusalError(text);
        }
    }
    requireStandardStrings();
}

// Texts enter statements as literals that QuotedSql quotes by doubling single quotes. A session
// that reads backslashes in literals (standard_conforming_strings off, kept by some sites for old
// programs) would take a backslash before a quote as the end of the literal, and the rest of a
// typed text would run as SQL. Such a session is never used.
void SqlConnection::requireStandardStrings() {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    QSqlQuery query(db);
    const bool standard = query.exec(QStringLiteral("SHOW standard_conforming_strings")) && query.next() &&
                          query.value(0).toString() == u"on";
    query = QSqlQuery();
    const QString probe = QStringLiteral("\\'");
    QSqlField field{QString(), QMetaType(QMetaType::QString)};
    field.setValue(probe);
    const bool driverAgrees = db.driver()->formatValue(field) == QuotedSql(probe);
    db = QSqlDatabase();
    if (standard && driverAgrees)
        return;
    unregister();
    const auto [host, port] = serverAddress();
    throw SqlError(QStringLiteral("Bağlantı kullanılmadı: %1 sunucusu metinleri standart biçimde okumuyor "
                                  "(standard_conforming_strings açılamadı), bu durumda yazılan metinler "
                                  "komut olarak çalışabilir.\nSistem yöneticinize haber verin.")
                       .arg(host.isEmpty() ? QStringLiteral("localhost") : host));
}

QSqlDatabase SqlConnection::database() {
    open();
    return QSqlDatabase::database(name_, false);
}

QSqlQuery SqlConnection::exec(const QString& statement, int timeoutSeconds) {
    return watchedQuery(statement,
                        [&] { return run(dialect().rewrite(statement), nullptr, timeoutSeconds); });
}

QSqlQuery SqlConnection::exec(const QString& statement, const QVariantList& values, int timeoutSeconds) {
    return watchedQuery(statement,
                        [&] { return run(dialect().rewrite(statement), &values, timeoutSeconds); });
}

QSqlQuery SqlConnection::execNative(const QString& statement, int timeoutSeconds) {
    return watchedQuery(statement, [&] { return run(statement, nullptr, timeoutSeconds); });
}

void SqlConnection::execCommand(const QString& statement, int timeoutSeconds) {
    watched(statement, [&] {
        if (parameters_.engine == SqlEngine::Sqlite)
            runSqliteCommand(dialect().rewrite(statement), timeoutSeconds);
        else
            run(dialect().rewrite(statement), nullptr, timeoutSeconds);
    });
}

void SqlConnection::runSqliteCommand(const QString& text, int timeoutSeconds) {
    const QVariant handle = database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        run(text, nullptr, timeoutSeconds);
        return;
    }
    sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
    applyTimeout(timeoutSeconds);
    const QByteArray utf8 = text.toUtf8();
    const char* next = utf8.constData();
    QString error;
    QString code;
    while (error.isEmpty() && *next) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, next, -1, &statement, &next) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            code = QString::number(sqlite3_errcode(db));
            break;
        }
        if (!statement) // blanks or a comment after the last statement
            continue;
        int step;
        do
            step = sqlite3_step(statement);
        while (step == SQLITE_ROW);
        if (step != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            code = QString::number(sqlite3_errcode(db));
        }
        sqlite3_finalize(statement);
    }
    deadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    if (!error.isEmpty())
        fail(error, text, code);
}

void SqlConnection::watched(const QString& statement, const std::function<void()>& execute) {
    if (willExecute_)
        willExecute_(statement);
    try {
        execute();
    } catch (...) {
        if (executeComplete_)
            executeComplete_(statement);
        throw;
    }
    if (executeComplete_)
        executeComplete_(statement);
}

// The query is made only by the statement: a QSqlQuery made empty beforehand would look up the
// default connection, a cost every statement would pay.
QSqlQuery SqlConnection::watchedQuery(const QString& statement, const std::function<QSqlQuery()>& execute) {
    std::optional<QSqlQuery> query;
    watched(statement, [&] { query.emplace(execute()); });
    return std::move(*query);
}

QVariant SqlConnection::scalar(const QString& statement, const QVariantList& values) {
    QSqlQuery query = exec(statement, values);
    return query.next() ? query.value(0) : QVariant();
}

namespace {

// The statements of a text, split at the semicolons between them. Qt's SQLite
// driver runs only the first statement of a text and drops the rest without a
// word, and its PostgreSQL driver loses the error of a later statement; so the
// connection runs them one by one. Trigger bodies hold semicolons of their own
// and are left whole.
QStringList statementsOf(const QString& text) {
    const QList<SqlToken> tokens = SqlTokenizer::tokenize(text);
    QStringList statements;
    QString current;
    bool significant = false;
    for (const SqlToken& token : tokens) {
        if (token.isWord(u"TRIGGER"))
            return {text};
        if (token.isSymbol(u";")) {
            if (significant)
                statements.append(current);
            current.clear();
            significant = false;
            continue;
        }
        current += token.text;
        significant = significant || token.isSignificant();
    }
    if (significant || statements.isEmpty())
        statements.append(current);
    return statements;
}

} // namespace

QSqlQuery SqlConnection::run(const QString& text, const QVariantList* values, int timeoutSeconds) {
    if (!values) {
        const QStringList statements = statementsOf(text);
        for (qsizetype i = 0; i + 1 < statements.size(); ++i)
            runOne(statements[i], nullptr, timeoutSeconds);
        return runOne(statements.last(), nullptr, timeoutSeconds);
    }
    return runOne(text, values, timeoutSeconds);
}

// A server connection that died while idle (the server restarted) shows only at the next
// statement. Outside a transaction that statement runs once more on a fresh connection, and only
// a second failure reaches the caller; inside one the failure stands, as the work of the
// transaction is gone with the connection.
template <typename Run> auto SqlConnection::retriedOnFreshConnection(Run run) -> decltype(run()) {
    const bool mayRetry = parameters_.engine == SqlEngine::Postgres && !inTransaction_ && isOpen();
    try {
        return run();
    } catch (const SqlError& error) {
        // fail() closed the connection if it was found lost.
        if (!mayRetry || !error.isConnectionLost() || isOpen())
            throw;
    }
    return run();
}

QSqlQuery SqlConnection::runOne(const QString& text, const QVariantList* values, int timeoutSeconds) {
    return retriedOnFreshConnection([&] { return runOnce(text, values, timeoutSeconds); });
}

QSqlQuery SqlConnection::runOnce(const QString& text, const QVariantList* values, int timeoutSeconds) {
    QSqlQuery query(database());
    query.setForwardOnly(false);
    applyTimeout(timeoutSeconds);
    bool ok;
    if (values) {
        ok = query.prepare(text);
        for (const QVariant& value : *values)
            query.addBindValue(boundValue(value));
        ok = ok && query.exec();
    } else {
        ok = query.exec(text);
    }
    deadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    if (!ok) {
        const QSqlError error = query.lastError();
        query = QSqlQuery();
        fail(error, text);
    }
    return query;
}

void SqlConnection::applyTimeout(int timeoutSeconds) {
    const int seconds = qMax(0, timeoutSeconds);
    if (parameters_.engine == SqlEngine::Sqlite) {
        deadline_ =
            seconds > 0 ? QDeadlineTimer(qint64(seconds) * 1000) : QDeadlineTimer(QDeadlineTimer::Forever);
        return;
    }
    if (seconds == serverTimeoutSeconds_)
        return;
    QSqlQuery set(QSqlDatabase::database(name_, false));
    if (!set.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000))) {
        const QSqlError error = set.lastError();
        set = QSqlQuery();
        fail(error, QStringLiteral("SET statement_timeout"));
    }
    serverTimeoutSeconds_ = seconds;
}

SqlError SqlConnection::connectionError(SqlError (*make)(const QString&, int, const QString&),
                                        const QString& driverText) const {
    const auto [host, port] = serverAddress();
    return make(host.isEmpty() ? QStringLiteral("localhost") : host, port > 0 ? port : kDefaultServerPort,
                driverText);
}

// A server that answered but refused the login gets its own message: the user name and the
// password are to be checked, not whether the server runs.
SqlError SqlConnection::refusalError(const QString& driverText) const {
    const auto [host, port] = serverAddress();
    const PostgresLoginProbe::Target target{host, port,
                                            PostgresDialect::serverDatabaseName(parameters_.database),
                                            parameters_.user, parameters_.password};
    if (!PostgresLoginProbe::LoginRefused(target, kLoginProbeSeconds))
        return connectionError(SqlError::connectionRefused, driverText);
    return SqlError::loginRefused(host.isEmpty() ? QStringLiteral("localhost") : host,
                                  port > 0 ? port : kDefaultServerPort, parameters_.user, driverText);
}

void SqlConnection::fail(const QSqlError& error, const QString& statement) {
    fail(errorText(error), statement, error.nativeErrorCode());
}

void SqlConnection::fail(const QString& driverText, const QString& statement, const QString& code) {
    Q_UNUSED(statement);
    // The server's SQLSTATE tells a lost connection; a loss the client library finds by itself
    // carries none, and then the driver no longer reports the connection usable.
    const bool lost = SqlError::isConnectionLossCode(code) || (code.isEmpty() && !isOpen());
    if (parameters_.engine == SqlEngine::Postgres && lost) {
        close();
        throw connectionError(SqlError::connectionLost, driverText);
    }
    throw SqlError(driverText, code);
}

void SqlConnection::beginTransaction() {
    retriedOnFreshConnection([this] {
        if (!database().transaction())
            fail(database().lastError(), QStringLiteral("BEGIN"));
    });
    inTransaction_ = true;
}

void SqlConnection::commit() {
    inTransaction_ = false;
    if (!database().commit())
        fail(database().lastError(), QStringLiteral("COMMIT"));
}

void SqlConnection::rollback() {
    inTransaction_ = false;
    if (!database().rollback())
        fail(database().lastError(), QStringLiteral("ROLLBACK"));
}

void SqlConnection::savepoint(const QString& name) {
    runTransactionCommand(QStringLiteral("SAVEPOINT ") + name);
}

void SqlConnection::releaseSavepoint(const QString& name) {
    runTransactionCommand(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void SqlConnection::rollbackToSavepoint(const QString& name) {
    runTransactionCommand(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void SqlConnection::runBeside(const std::function<void()>& write) {
    if (!inTransaction_) {
        write();
        return;
    }
    const QString name = QStringLiteral("velmora_beside");
    savepoint(name);
    try {
        write();
    } catch (...) {
        try {
            rollbackToSavepoint(name);
            releaseSavepoint(name);
        } catch (const SqlError&) {
            // The transaction is lost with its connection; the write's own failure says more.
        }
        throw;
    }
    releaseSavepoint(name);
}

// Savepoint commands leave the statement time-out as it is: after a failed statement the server
// accepts nothing but a rollback in the transaction, not even a change of the time-out.
void SqlConnection::runTransactionCommand(const QString& text) {
    QSqlQuery query(database());
    if (!query.exec(text)) {
        const QSqlError error = query.lastError();
        query = QSqlQuery();
        fail(error, text);
    }
}

qint64 SqlConnection::lastInsertId() {
    QSqlQuery query =
        execNative(parameters_.engine == SqlEngine::Sqlite ? QStringLiteral("SELECT last_insert_rowid()")
                                                           : QStringLiteral("SELECT lastval()"));
    return query.next() ? query.value(0).toLongLong() : 0;
}

void SqlConnection::createSqliteFile(const QString& path) {
    const QFileInfo file(path);
    if (file.exists())
        throw SqlError(QStringLiteral("Veritabanı dosyası zaten var: ") + QDir::toNativeSeparators(path));
    if (!QDir().mkpath(file.absolutePath()))
        throw SqlError(QStringLiteral("Veritabanı klasörü oluşturulamadı: ") +
                       QDir::toNativeSeparators(file.absolutePath()));
    // The file holds guest data and password hashes: readable by its owner only from the start.
    QFile created(path);
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw SqlError(QStringLiteral("Veritabanı dosyası oluşturulamadı: ") +
                       QDir::toNativeSeparators(path) + QStringLiteral(" (") + created.errorString() +
                       QStringLiteral(")"));
    created.close();
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA user_version=1;", nullptr, nullptr, &message);
    const QString text = rc == SQLITE_OK ? QString()
                         : message       ? QString::fromUtf8(message)
                                         : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        QFile::remove(path);
    if (rc != SQLITE_OK)
        throw SqlError(QStringLiteral("Veritabanı dosyası oluşturulamadı: ") +
                       QDir::toNativeSeparators(path) + QStringLiteral(" (") + text + QStringLiteral(")"));
}
