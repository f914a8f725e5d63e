#include "AccessRights.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "ErrorText.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "QuotedSql.h"
#include "SchemaMaintenance.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "TFSDM.h"
#include "TVelmoraDB.h"

#include <QFile>

bool AccessRights::HasListRight(const QString& group, const QString& caption) {
    if (group.isEmpty()) {
        RecordFormName(caption);
        readFailure_.reset();
        return false;
    }
    return HasRight({QStringLiteral("LISTE"), 0, QStringLiteral("Listeleme")}, group, caption);
}

bool AccessRights::HasRefreshRight(const QString& group, const QString& caption) {
    return HasRight({QStringLiteral("YENILE"), 2, QStringLiteral("Yenileme")}, group, caption);
}

bool AccessRights::HasDeleteRight(const QString& group, const QString& caption) {
    return HasRight({QStringLiteral("SIL"), 3, QStringLiteral("Silme")}, group, caption);
}

bool AccessRights::HasSelectRight(const QString& group, const QString& caption) {
    return HasRight({QStringLiteral("SEC"), 2, QString()}, group, caption);
}

QString AccessRights::ReadFailureText(const std::exception& error) {
    return QStringLiteral("Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n") + ErrorText(error);
}

bool AccessRights::HasRight(const Check& check, const QString& group, const QString& caption) {
    RecordFormName(caption);
    readFailure_.reset();
    SqlStatements& sql = ctx_.statements;
    bool granted;
    // Rights that cannot be read grant nothing: falling back to the rights level would hand a
    // group the rights its row withholds.
    try {
        if (sql.QueryFirstRow(QStringLiteral("SELECT KODU FROM USERD WHERE KODU = ? AND FORM = ?"),
                              {group, caption}, 0))
            granted = sql.QueryFirstRow(QStringLiteral("SELECT KODU,FORM,LISTE FROM USERD WHERE KODU = ? "
                                                       "AND (%1 = 1 OR %1 = -1) AND FORM = ?")
                                            .arg(check.column),
                                        {group, caption}, 0)
                          .has_value();
        else
            granted = ctx_.user.rightsLevel > check.levelAbove;
    } catch (const std::exception& error) {
        readFailure_ = ReadFailureText(error);
        return false;
    }
    if (!check.statusWord.isEmpty())
        ctx_.messages.ShowStatusText(group + QStringLiteral(" İçin ") + caption +
                                         QStringLiteral(" Formunda ") + check.statusWord +
                                         QStringLiteral(" Yetkisi Kontrol Edildi"),
                                     0);
    return granted;
}

void AccessRights::RecordFormName(const QString& caption) {
    if (!ctx_.sdm.FormNameRecordMode)
        return;
    QFile file(ctx_.home.filePath(QStringLiteral("Users.Cfg")));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.split(QLatin1Char('\n')).contains(caption))
        return;
    const bool endsWithLine = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    file.write(((endsWithLine ? QString() : QStringLiteral("\n")) + caption + QLatin1Char('\n')).toUtf8());
}

void AccessRights::RecordAccess(const QString& status) {
    if (!ctx_.connector.settings().UseSqlServer)
        return;
    ctx_.schema.EnsureAccessTable();
    if (ctx_.settings.ReadConfigValue(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"),
                                      QStringLiteral("1")) != QStringLiteral("1"))
        return;
    SqlStatements& sql = ctx_.statements;
    // Numbers follow a leading 0, so an empty id still gives a number.
    const QString userId =
        QStringLiteral("0") +
        sql.SQLLookup(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=") + QuotedSql(ctx_.user.code));
    const QString branchId = QStringLiteral("0") + ctx_.user.branchId;
    const QDateTime now = ctx_.clock.now();
    const SqlDialect& dialect = ctx_.db.dialect();
    const QString date = dialect.SqlDateLiteral(now.date());
    const QString time = dialect.SqlTimeLiteral(QStringLiteral("HH:MM:SS"), now.time());
    if (sql.SqlHasRows(QStringLiteral("SELECT * FROM ERISIM WHERE USERID=") + userId))
        sql.ExecuteSql(QStringLiteral("UPDATE ERISIM SET TARIH=") + date + QStringLiteral(",SAAT=") + time +
                       QStringLiteral(",SUBEID=") + branchId + QStringLiteral(",STATU=") + QuotedSql(status) +
                       QStringLiteral(" WHERE USERID=") + userId);
    else
        sql.ExecuteSql(QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (") +
                       userId + QStringLiteral(",") + date + QStringLiteral(",") + time +
                       QStringLiteral(",") + branchId + QStringLiteral(",") + QuotedSql(status) +
                       QStringLiteral(") "));
}
