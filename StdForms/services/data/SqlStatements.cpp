#include "SqlStatements.h"

#include "ActionTrace.h"
#include "Clock.h"
#include "CurrentUserState.h"
#include "ErrorText.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlCounters.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlTexts.h"
#include "TVelmoraDB.h"

#include <QCoreApplication>

namespace {
// Shows the SQL-wait cursor for the life of the object, also when an error leaves early.
class WaitCursorScope {
public:
    explicit WaitCursorScope(const std::function<void(bool)>& cursor) : m_cursor(cursor) {
        if (m_cursor)
            m_cursor(true);
    }
    ~WaitCursorScope() {
        if (m_cursor)
            m_cursor(false);
    }

private:
    const std::function<void(bool)>& m_cursor;
};
} // namespace

SqlStatements::SqlStatements(TVelmoraDB& db, MessageService& messages, SettingsStore& settings,
                             const CurrentUserState& user, ActionTrace& trace)
    : m_db(db), m_messages(messages), m_settings(settings), m_user(user), m_trace(trace) {
    TDDSet* sets[] = {&q, &qL, &q2, &q3, &qRapor, &qRapor2, &qRaporTarih};
    const char* names[] = {"q", "qL", "q2", "q3", "qRapor", "qRapor2", "qRaporTarih"};
    for (int i = 0; i < 7; ++i) {
        sets[i]->setObjectName(QLatin1String(names[i]));
        sets[i]->SetConnection(&m_db);
        sets[i]->SetMessages(&m_messages);
    }
    q.eDontExc = true;
}

int SqlStatements::CommandTimeoutSetting() {
    const QString text = m_settings.ReadConfigValue(
        QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("300"));
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    if (!ok)
        throw SqlError(
            QStringLiteral("'%1' geçerli bir tam sayı değil (Raporlar / Zaman Asimi Suresi)").arg(text));
    return seconds;
}

bool SqlStatements::IsConnectionLoss(const std::exception& error) {
    const auto* sql = dynamic_cast<const SqlError*>(&error);
    return sql && (sql->text().contains(QStringLiteral("Bağlantı ")) || sql->isConnectionLost());
}

void SqlStatements::Trace(const QString& statement) {
    if (!StatementTraceOn)
        return;
    const QString file =
        QStringLiteral("SQL") + Clock::current().now().date().toString(QStringLiteral("dd.MM.yyyy"));
    m_trace.AppendActionTrace(file, QStringLiteral(" Program : ") + QCoreApplication::applicationFilePath() +
                                        QStringLiteral(" Kullanıcı : ") + m_user.code +
                                        QStringLiteral(" \"") + statement + QStringLiteral(" \""));
}

// The common path of the Execute family: a command runs on DB, a query opens the dataset.
void SqlStatements::RunOn(TDDSet& dataSet, const QString& statement, int timeout, Routing commandErrors,
                          bool catchCommand, Routing queryErrors) {
    WaitCursorScope cursor(WaitCursor);
    dataSet.Close();
    dataSet.SetConnection(&m_db);
    dataSet.CommandTimeout = timeout;
    dataSet.SetCommandText(statement);
    if (!IsQueryText(statement)) {
        Trace(statement);
        if (!catchCommand) {
            m_db.execCommand(statement, timeout);
            return;
        }
        try {
            m_db.execCommand(statement, timeout);
        } catch (const std::exception& error) {
            if (commandErrors == Routing::Quiet)
                m_messages.ShowStatusText(ErrorText(error), 0);
            else
                m_messages.ReportError(ErrorText(error) + QLatin1Char(' ') + statement);
        }
        return;
    }
    try {
        dataSet.Open();
    } catch (const std::exception& error) {
        QueryFailed(error, queryErrors);
    }
}

void SqlStatements::QueryFailed(const std::exception& error, Routing routing) {
    const QString text = ErrorText(error);
    const QString failed = TranslateText(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") + text;
    switch (routing) {
    case Routing::Quiet:
        return;
    case Routing::Dialog:
        // A server that cannot be reached is an error the clerk must act on, not a notice.
        if (IsConnectionLoss(error)) {
            m_db.close();
            m_messages.ShowError(text);
        } else {
            m_messages.ShowMessageDialog(failed);
        }
        return;
    case Routing::Report:
        if (IsConnectionLoss(error))
            m_db.close(); // the next statement connects again
        else
            m_messages.ReportError(failed);
        m_messages.ReportError(text);
        return;
    }
}

void SqlStatements::ExecuteSql(const QString& statement) {
    RunOn(q, statement, CommandTimeoutSetting(), Routing::Report, true, Routing::Report);
}

void SqlStatements::ExecuteLookupSql(const QString& statement) {
    RunOn(qL, statement, 0, Routing::Report, true, Routing::Report);
}

void SqlStatements::ExecuteSqlQuietly(const QString& statement) {
    RunOn(q, statement, 0, Routing::Quiet, true, Routing::Quiet);
}

void SqlStatements::ExecuteSqlSecond(const QString& statement) {
    RunOn(q2, statement, CommandTimeoutSetting(), Routing::Report, false, Routing::Dialog);
}

void SqlStatements::ExecuteSqlThird(const QString& statement) {
    RunOn(q3, statement, CommandTimeoutSetting(), Routing::Report, false, Routing::Dialog);
}

bool SqlStatements::HasRows(TDDSet& dataSet, const QString& statement, bool quiet) {
    WaitCursorScope cursor(WaitCursor);
    dataSet.Close();
    dataSet.SetConnection(&m_db);
    dataSet.CommandTimeout = 0;
    dataSet.SetCommandText(statement);
    try {
        dataSet.Open();
    } catch (const std::exception& error) {
        if (quiet)
            m_messages.ShowStatusText(ErrorText(error), 0);
        else if (IsConnectionLoss(error))
            m_db.close();
        else
            m_messages.ReportError(TranslateText(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") +
                                   ErrorText(error));
        return false;
    }
    return !dataSet.IsEmpty();
}

bool SqlStatements::SqlHasRows(const QString& statement) {
    return HasRows(qRapor, statement, false);
}
bool SqlStatements::SqlHasRowsSecond(const QString& statement) {
    return HasRows(qRapor2, statement, false);
}
bool SqlStatements::SqlDateHasRows(const QString& statement) {
    return HasRows(qRaporTarih, statement, false);
}
bool SqlStatements::SqlHasRowsQuietly(const QString& statement) {
    return HasRows(qRapor, statement, true);
}

bool SqlStatements::OpenSqlDataSet(const QString& statement, std::unique_ptr<TDDSet>& dataSet,
                                   TVelmoraDB* connection) {
    WaitCursorScope cursor(WaitCursor);
    TVelmoraDB& target = connection ? *connection : m_db;
    const int timeout = CommandTimeoutSetting();
    dataSet = std::make_unique<TDDSet>();
    dataSet->eDontExc = true;
    dataSet->SetConnection(&target);
    dataSet->SetMessages(&m_messages);
    dataSet->CommandTimeout = timeout;
    dataSet->SetCommandText(statement);
    try {
        dataSet->Open();
    } catch (const std::exception& error) {
        target.close();
        m_messages.ReportError(ErrorText(error));
        return false;
    }
    return !dataSet->IsEmpty();
}

QString SqlStatements::SQLLookup(const QString& statement) {
    qL.Close();
    ExecuteLookupSql(statement);
    QString result;
    try {
        if (qL.Active() && !qL.IsEmpty() && qL.FieldCount() > 0)
            result = qL.Fields(0).AsString();
    } catch (const std::exception& error) {
        m_messages.ReportError(QStringLiteral("SQLLookup: ") + statement + QLatin1Char(' ') +
                               ErrorText(error));
    }
    qL.Close();
    return result;
}

// --- calls that return their result and raise on failure ---------------------------------------

QSqlQuery SqlStatements::RunRaising(const QString& statement, const QVariantList& values,
                                    int timeoutSeconds) {
    WaitCursorScope cursor(WaitCursor);
    const int timeout = timeoutSeconds == TimeoutFromSetting ? CommandTimeoutSetting() : timeoutSeconds;
    if (!IsQueryText(statement))
        Trace(statement);
    return values.isEmpty() ? m_db.exec(statement, timeout) : m_db.exec(statement, values, timeout);
}

QList<QSqlRecord> SqlStatements::QueryRows(const QString& statement, const QVariantList& values,
                                           int timeoutSeconds) {
    QSqlQuery query = RunRaising(statement, values, timeoutSeconds);
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    return rows;
}

std::optional<QSqlRecord> SqlStatements::QueryFirstRow(const QString& statement, const QVariantList& values,
                                                       int timeoutSeconds) {
    QSqlQuery query = RunRaising(statement, values, timeoutSeconds);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QVariant SqlStatements::QueryValue(const QString& statement, const QVariantList& values, int timeoutSeconds) {
    QSqlQuery query = RunRaising(statement, values, timeoutSeconds);
    return query.next() ? query.value(0) : QVariant();
}

int SqlStatements::ExecuteCommand(const QString& statement, const QVariantList& values, int timeoutSeconds) {
    return RunRaising(statement, values, timeoutSeconds).numRowsAffected();
}

// --- literals ------------------------------------------------------------------------------

QString SqlStatements::SqlDateTimeLiteral(const QDateTime& value) const {
    return m_db.dialect().SqlDateTimeLiteral(value);
}

QString SqlStatements::SqlDateLiteral(const QDate& value) const {
    return m_db.dialect().SqlDateLiteral(value);
}

QString SqlStatements::SqlProgramDateLiteral() const {
    return m_db.dialect().SqlProgramDateLiteral(Clock::current().today());
}

QString SqlStatements::SqlTimeLiteral(const QString& pattern, const QTime& value) const {
    return m_db.dialect().SqlTimeLiteral(pattern, value);
}

// --- counters --------------------------------------------------------------------------------

// The whole days since 30.12.1899: the number handed out when the counter table cannot be read.
qint64 SqlStatements::CounterFallback() const {
    return QDate(1899, 12, 30).daysTo(Clock::current().now().date());
}

int SqlStatements::NextCounterValue(const QString& name) {
    q.Close();
    return int(NextCounterValueOn(name, &m_db));
}

qint64 SqlStatements::NextCounterValueOn(const QString& name, TVelmoraDB* connection) {
    const qint64 fallback = CounterFallback();
    try {
        return SqlCounters::Take(connection ? *connection : m_db, name, [] { return qint64(1); });
    } catch (const std::exception& error) {
        m_messages.ReportError(
            QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") +
            ErrorText(error) + QLatin1Char(')'));
        return fallback;
    }
}

// --- LOG -------------------------------------------------------------------------------------

void SqlStatements::WriteLogEntry(const QString& table, const QString& recordNumber, const QString& operation,
                                  const QString& change) {
    const QDateTime now = Clock::current().now();
    QString shortChange = change;
    shortChange.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    const QString who =
        m_user.code.left(5) + QLatin1Char('(') + m_settings.computerName().left(8) + QLatin1Char(')');
    const QString statement =
        QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) "
                       "VALUES  (") +
        m_db.dialect().SqlDateLiteral(now.date()) + QStringLiteral(",?,?,?,?,?,?)");
    try {
        m_db.exec(statement, {now.time().toString(QStringLiteral("HH:mm:ss")), table, who, operation.left(25),
                              recordNumber, shortChange.left(100)});
    } catch (const std::exception& error) {
        m_messages.ShowPlainMessage(ErrorText(error));
    }
}
