#pragma once
// Watches the statements of a connection: echoes them into the status bar for
// users above rights level 5, and writes statements slower than a threshold
// into LOG (pseudo-table "UZUNZAMAN").
#include <QDateTime>
#include <QString>
#include <functional>

class MessageService;
class SqlConnection;
class TVelmoraDB;
struct CurrentUserState;

class StatementLog {
public:
    StatementLog(MessageService& messages, const CurrentUserState& user);

    bool LongStatementLogOn = false;
    int LongStatementSeconds = 3;
    // Translation of the texts shown: the data module puts its translator here.
    std::function<QString(const QString&)> TranslateText = [](const QString& text) { return text; };

    // Hooks this log into every statement of the connection. With echoOnly the
    // connection's statements are echoed but never timed.
    void Attach(TVelmoraDB& connection, bool echoOnly = false);

    void WillExecute(const QString& statement, bool echoOnly = false);
    void ExecuteComplete(TVelmoraDB& connection, const QString& statement);

private:
    void WriteSlowStatement(TVelmoraDB& connection, const QString& statement, double seconds);

    MessageService& messages_;
    const CurrentUserState& user_;
    QDateTime start_;
    QString statement_;
};
