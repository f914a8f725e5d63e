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
    m_ctx.messages.ShowStatusText(Text(), 1);
}

QString StatusLine::Text() {
    const DatabaseSettings& database = m_ctx.connector.settings();
    const QString pid = m_ctx.statements.SQLLookup(QStringLiteral("SELECT HOST_ID()")).trimmed();
    const QString process = QStringLiteral(" <SQL srv:") + database.ServerName + QStringLiteral(" pid:") +
                            pid + QStringLiteral(">");
    const QString currency = m_ctx.sdm.MainCurrency;
    return QLocale().toString(m_ctx.sdm.ProgramDate(), QLocale::ShortFormat) + QStringLiteral(" : ") +
           m_ctx.user.code + QStringLiteral(" (") + QString::number(m_ctx.user.rightsLevel) +
           QStringLiteral(") Logged In ") + DatabasePart(currency) + QStringLiteral(" ") +
           m_ctx.sdm.UserLanguage + process;
}

QString StatusLine::DatabasePart(const QString& currency) const {
    const DatabaseSettings& database = m_ctx.connector.settings();
    if (!database.TemporaryDatabase.isEmpty())
        return database.TemporaryDatabase + BranchPart() + currency;
    if (database.UseSqlServer)
        return database.DefaultDatabase + BranchPart() + QStringLiteral(" ") + currency;
    return m_ctx.connector.DatabaseDisplayName() + QStringLiteral(" ") + currency;
}

QString StatusLine::BranchPart() const {
    if (!m_ctx.user.branchList.isEmpty())
        return QStringLiteral(" Branches : ") + m_ctx.user.branchList;
    if (!m_ctx.user.branchCode.isEmpty())
        return QStringLiteral(" Branch : ") + m_ctx.user.branchCode + QStringLiteral(" ");
    return QStringLiteral(" All Branches ");
}
