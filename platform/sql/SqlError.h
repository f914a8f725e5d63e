#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation. text() is the message as the user sees it
// (the driver's own text, in front of it our Turkish explanation where we
// have one). Texts of a broken connection begin with "Bağlantı ", the word
// the statement operations look for before they reconnect.
class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QString& text, const QString& code = {});

    const QString& text() const { return text_; }
    // The driver's error code: the SQLSTATE on PostgreSQL, the result code on SQLite; empty
    // for errors of our own.
    const QString& code() const { return code_; }
    bool isConnectionLost() const { return looksLikeConnectionLoss(text_); }

    // True for driver texts that tell the connection to the server is gone.
    static bool looksLikeConnectionLoss(const QString& driverText);
    // A server that could not be reached, or a connection to it that broke: which server and
    // port, what to do, and the driver's text below it.
    static SqlError connectionRefused(const QString& host, int port, const QString& driverText);
    static SqlError connectionLost(const QString& host, int port, const QString& driverText);

private:
    QString text_;
    QString code_;
};
