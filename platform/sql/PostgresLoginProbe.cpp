/*
 * Tries one libpq connection without blocking and reports whether the server refused the login.
 * LoginRefused builds null-terminated key and value arrays, starts the connection, and asks for
 * SQLSTATE-only error text. It then polls the socket under one deadline until libpq finishes, and
 * checks the failure with IsLoginRefusalMessage or libpq's password flag.
 */
#include "PostgresLoginProbe.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <cerrno>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <vector>

namespace {

// Waits until libpq's socket is ready for the step it asked for; false when the time is up.
bool WaitForSocket(PGconn* connection, PostgresPollingStatusType status, const QDeadlineTimer& deadline) {
    // libpq says which way it waits; anything but reading waits for a writable socket.
    pollfd socket{PQsocket(connection), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const int ready = poll(&socket, 1, int(left));
        if (ready > 0)
            return true;
        // A signal that interrupts poll retries with the time still left; a timeout or any other
        // error gives up.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

bool PostgresLoginProbe::IsLoginRefusalMessage(const QString& message) {
    // The severity word is in the server's language; the code stands alone at the line's end.
    static const QRegularExpression refusal(QStringLiteral(":\\s*(28000|28P01)\\s*$"),
                                            QRegularExpression::MultilineOption);
    // MultilineOption lets $ match at each line end, so a code on the first of several lines still
    // counts.
    return refusal.match(message).hasMatch();
}

bool PostgresLoginProbe::LoginRefused(const Target& target, int timeoutSeconds) {
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    // Empty values are left out so that libpq uses its defaults; a port of 0 becomes empty text
    // and is dropped.
    const auto add = [&](const char* key, const QString& value) {
        if (value.isEmpty())
            return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    add("host", target.host);
    add("port", target.port > 0 ? QString::number(target.port) : QString());
    add("dbname", target.database);
    add("user", target.user);
    add("password", target.password);
    add("connect_timeout", QString::number(timeoutSeconds));
    add("application_name", QStringLiteral("Velmora"));
    std::vector<const char*> keyTexts;
    std::vector<const char*> valueTexts;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keyTexts.push_back(keys[i].constData());
        valueTexts.push_back(values[i].constData());
    }
    // libpq reads both arrays up to the first null key.
    keyTexts.push_back(nullptr);
    valueTexts.push_back(nullptr);

    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(
        PQconnectStartParams(keyTexts.data(), valueTexts.data(), 0), PQfinish);
    if (!connection || PQstatus(connection.get()) == CONNECTION_BAD)
        return false;
    // Set before the server answers, so that its message carries the code.
    PQsetErrorVerbosity(connection.get(), PQERRORS_SQLSTATE);
    const QDeadlineTimer deadline(qint64(timeoutSeconds) * 1000);
    // After PQconnectStartParams, libpq first waits for a writable socket.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
        if (!WaitForSocket(connection.get(), status, deadline))
            return false;
        status = PQconnectPoll(connection.get());
    }
    // The login went through this time, so it is not reported as refused.
    if (status == PGRES_POLLING_OK)
        return false;
    return PQconnectionNeedsPassword(connection.get()) ||
           IsLoginRefusalMessage(QString::fromUtf8(PQerrorMessage(connection.get())));
}
