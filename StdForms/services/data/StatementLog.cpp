/*
 * Times and echoes a connection's statements through the hooks that Attach installs. Before each
 * statement, WillExecute records its start time and text, and echoes it to the status bar for
 * users above rights level 5. After it, ExecuteComplete checks that the same statement finished
 * and passes it to WriteSlowStatement when it took longer than LongStatementSeconds. The start
 * time and text are one shared pair, so only the latest statement started is timed.
 */
#include "StatementLog.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "MessageService.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TVelmoraDB.h"

StatementLog::StatementLog(MessageService& messages, const CurrentUserState& user)
    : messages_(messages), user_(user) {}

// The completion hook is installed only without echoOnly. The hooks capture this object and the
// connection, so the log must outlive their use.
void StatementLog::Attach(TVelmoraDB& connection, bool echoOnly) {
    connection.setWillExecuteHook(
        [this, echoOnly](const QString& statement) { WillExecute(statement, echoOnly); });
    if (!echoOnly)
        connection.setExecuteCompleteHook(
            [this, &connection](const QString& statement) { ExecuteComplete(connection, statement); });
}

void StatementLog::WillExecute(const QString& statement, bool echoOnly) {
    // Start time and text are recorded only while LongStatementLogOn is set.
    if (LongStatementLogOn && !echoOnly) {
        start_ = Clock::current().now();
        statement_ = statement;
    }
    if (user_.rightsLevel > 5)
        messages_.ShowStatusText(Clock::current().now().time().toString(QStringLiteral("HH:mm:ss")) +
                                     QStringLiteral(" : ") + statement,
                                 0);
}

void StatementLog::ExecuteComplete(TVelmoraDB& connection, const QString& statement) {
    // The log's own INSERT INTO LOG is skipped, so writing a slow statement never gets timed and
    // logged in turn.
    if (!LongStatementLogOn || statement.contains(QStringLiteral("INSERT INTO LOG")))
        return;
    // With the default threshold of 3, a statement taking 3.2 seconds is logged. A finished
    // statement whose text differs from the last one started is skipped, since start_ belongs to
    // that other statement.
    const double seconds = start_.msecsTo(Clock::current().now()) / 1000.0;
    // A statement of exactly the threshold is not logged.
    if (seconds <= LongStatementSeconds || statement_ != statement)
        return;
    WriteSlowStatement(connection, statement, seconds);
}

void StatementLog::WriteSlowStatement(TVelmoraDB& connection, const QString& statement, double seconds) {
    const QDateTime now = Clock::current().now();
    const QString insert =
        QStringLiteral(
            "INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES (") +
        connection.dialect().SqlDateLiteral(now.date()) + QStringLiteral(",?,?,'SQLTEST','UZUNZAMAN',0,?,?)");
    QString text = statement;
    // Single quotes become double quotes in the logged text. The user code is cut to 15
    // characters, and the duration is written with up to 15 significant digits.
    text.replace(QLatin1Char('\''), QLatin1Char('"'));
    const QVariantList values{now.time().toString(QStringLiteral("HH:mm:ss")), connection.eUserCode.left(15),
                              QStringLiteral("Sure (sn): ") + QString::number(seconds, 'g', 15), text};
    try {
        connection.runBeside([&] { connection.exec(insert, values); });
    } catch (const SqlError& error) {
        // The statement that was timed has already run; its log failing must not stop anything.
        messages_.ShowPlainMessage(TranslateText(QStringLiteral("SQL Loga Kaydedilemedi")) +
                                   QStringLiteral("; ") + insert + QLatin1Char('\r') + error.text());
    }
}
