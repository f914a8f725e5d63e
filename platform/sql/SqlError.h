#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation. text() is the message as the user sees it
// (the driver's own text, in front of it our Turkish explanation where we
// have one). A broken connection is told by the driver's error code, never by
// the text, so an ordinary error is never taken for one and run again.
class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QString& text, const QString& code = {});

    const QString& text() const { return text_; }
    // The driver's error code: the SQLSTATE on PostgreSQL, the result code on SQLite; empty
    // for errors of our own.
    const QString& code() const { return code_; }
    // A server that could not be reached or a connection that broke (the factories below).
    bool isConnectionLost() const { return connectionLost_; }

    // True for the SQLSTATEs of a connection that is gone: class 08 (connection exception) and
    // 57P01-57P03 (the server shut down or cannot take connections now).
    static bool isConnectionLossCode(const QString& sqlState);
    // A server that could not be reached, or a connection to it that broke: which server and
    // port, what to do, and the driver's text below it.
    static SqlError connectionRefused(const QString& host, int port, const QString& driverText);
    static SqlError connectionLost(const QString& host, int port, const QString& driverText);
    // A server that answered and refused the login: the user name or the password.
    static SqlError loginRefused(const QString& host, int port, const QString& user,
                                 const QString& driverText);

private:
    static SqlError serverError(const QString& headline, const QString& driverText);

    QString text_;
    QString code_;
    bool connectionLost_ = false;
};
