/*
 * Builds the text of status panel 1 from the current user, the connector settings and the data
 * module, and pushes it through the message service. Each build runs one SQL lookup for the server
 * process id. For example, with SQL Server, database HOTEL, no branches, currency TL and language
 * tr, the text runs "<date> : S (7) Logged In HOTEL All Branches  TL tr <SQL srv:SRV pid:1234>".
 */
#include "StatusLine.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "SqlStatements.h"
#include "TFSDM.h"

#include <QLocale>

void StatusLine::RefreshStatusLine() {
    ctx_.messages.ShowStatusText(Text(), 1);
}

QString StatusLine::Text() {
    const DatabaseSettings& database = ctx_.connector.settings();
    // The process id is asked from the server each time and trimmed of padding.
    const QString pid = ctx_.statements.SQLLookup(QStringLiteral("SELECT HOST_ID()")).trimmed();
    const QString process = QStringLiteral(" <SQL srv:") + database.ServerName + QStringLiteral(" pid:") +
                            pid + QStringLiteral(">");
    const QString currency = ctx_.sdm.MainCurrency;
    return QLocale().toString(ctx_.sdm.ProgramDate(), QLocale::ShortFormat) + QStringLiteral(" : ") +
           ctx_.user.code + QStringLiteral(" (") + QString::number(ctx_.user.rightsLevel) +
           QStringLiteral(") Logged In ") + DatabasePart(currency) + QStringLiteral(" ") +
           ctx_.sdm.UserLanguage + process;
}

QString StatusLine::DatabasePart(const QString& currency) const {
    const DatabaseSettings& database = ctx_.connector.settings();
    // A temporary database name wins over both the server's default database and the file name.
    if (!database.TemporaryDatabase.isEmpty())
        return database.TemporaryDatabase + BranchPart() + currency;
    if (database.UseSqlServer)
        return database.DefaultDatabase + BranchPart() + QStringLiteral(" ") + currency;
    // Without SQL Server no branch part is shown, only the connector's display name.
    return ctx_.connector.DatabaseDisplayName() + QStringLiteral(" ") + currency;
}

QString StatusLine::BranchPart() const {
    // A branch list wins over a single branch code; with neither, all branches are shown.
    if (!ctx_.user.branchList.isEmpty())
        return QStringLiteral(" Branches : ") + ctx_.user.branchList;
    if (!ctx_.user.branchCode.isEmpty())
        return QStringLiteral(" Branch : ") + ctx_.user.branchCode + QStringLiteral(" ");
    return QStringLiteral(" All Branches ");
}
