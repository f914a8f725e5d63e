/*
 * Answers whether the logged-in user's group may list, refresh, delete or select on a form, from
 * the group's USERD row for that form. When the group has no row, it falls back to the user's
 * rights level. Each check first records the form caption when form-name record mode is on. It
 * then clears readFailure_, which is set only when the rights could not be read. RecordAccess
 * keeps one ERISIM row per user with the time and status of the user's last access.
 */
#include "AccessRights.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "DatabaseConnector.h"
#include "ErrorText.h"
#include "FilterConditions.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "SchemaMaintenance.h"
#include "SelectStatement.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "TFSDM.h"
#include "TVelmoraDB.h"

#include <QFile>

bool AccessRights::HasListRight(const QString& group, const QString& caption) {
    // An empty group runs no query and is refused, but the caption is still recorded and an older
    // read failure is cleared.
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
    // The empty status word makes HasRight show no status text for this check.
    return HasRight({QStringLiteral("SEC"), 2, QString()}, group, caption);
}

QString AccessRights::ReadFailureText(const std::exception& error) {
    return QStringLiteral("Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n") + ErrorText(error);
}

namespace {
// A USERD statement on the group's row for the form, with one more condition when given.
QString RightsRowStatement(const QString& columns, const QString& condition = {}) {
    SelectStatement select;
    select.columns = columns;
    select.table = SelectStatement::TableText(QStringLiteral("USERD"));
    select.where =
        FilterConditions::Join({QStringLiteral("KODU = ?"), condition, QStringLiteral("FORM = ?")});
    return select.Text();
}
} // namespace

// A first query asks whether the group has a row for the form. If it has, a second query adds the
// right's column test, and only 1 or -1 there grants. For example, SIL = 0 refuses even a high
// rights level. Without a row, the level must be above levelAbove: with SIL's 3, level 3 is
// refused and level 4 granted. The added condition has no placeholder, so group and caption bind
// to KODU and FORM in that order.
bool AccessRights::HasRight(const Check& check, const QString& group, const QString& caption) {
    RecordFormName(caption);
    readFailure_.reset();
    SqlStatements& sql = ctx_.statements;
    bool granted;
    // Rights that cannot be read grant nothing: falling back to the rights level would hand a
    // group the rights its row withholds.
    try {
        if (sql.QueryFirstRow(RightsRowStatement(QStringLiteral("KODU")), {group, caption}, 0)) {
            const QString column = SelectStatement::Bracketed(check.column);
            granted = sql.QueryFirstRow(RightsRowStatement(QStringLiteral("KODU,FORM,LISTE"),
                                                           column + QStringLiteral(" = 1 OR ") + column +
                                                               QStringLiteral(" = -1")),
                                        {group, caption}, 0)
                          .has_value();
        } else
            granted = ctx_.user.rightsLevel > check.levelAbove;
    } catch (const std::exception& error) {
        // A failed read returns before the status text is shown, and the reason stays in
        // readFailure_ for the caller.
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
    // Users.Cfg gains each new caption once, as a line of its own, and the whole file is compared
    // line by line.
    QFile file(ctx_.home.filePath(QStringLiteral("Users.Cfg")));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.split(QLatin1Char('\n')).contains(caption))
        return;
    const bool endsWithLine = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    // readAll leaves the position at the end, so this write appends. For example, a file holding
    // "A" with no final newline gets "\nB\n".
    file.write(((endsWithLine ? QString() : QStringLiteral("\n")) + caption + QLatin1Char('\n')).toUtf8());
}

void AccessRights::RecordAccess(const QString& status) {
    if (!ctx_.connector.settings().UseSqlServer)
        return;
    // The table is ensured before the tracking switch is read, so it exists even when tracking is
    // off.
    ctx_.schema.EnsureAccessTable();
    if (ctx_.settings.ReadConfigValue(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"),
                                      QStringLiteral("1")) != QStringLiteral("1"))
        return;
    SqlStatements& sql = ctx_.statements;
    // A user not found, or an id that is not a whole number, is stored as 0.
    const int userId = WholeNumber(
        sql.SQLLookup(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU = ?"), {ctx_.user.code}));
    const int branchId = WholeNumber(ctx_.user.branchId);
    const QDateTime now = ctx_.clock.now();
    // The day at midnight and the time of day on the date-time columns' day zero, to the second.
    const QDateTime day(now.date(), QTime(0, 0));
    const QTime clock = now.time();
    // Milliseconds are dropped, so 14:05:33.250 is stored as 14:05:33 on the day zero.
    const QDateTime time(SqlDialect::timeOnlyDay(), QTime(clock.hour(), clock.minute(), clock.second()));
    // An existing row is updated and a missing one inserted, which keeps one row per user as long
    // as no other code adds rows.
    if (sql.SqlHasRows(QStringLiteral("SELECT * FROM ERISIM WHERE USERID = ?"), {userId}))
        sql.ExecuteSql(
            QStringLiteral("UPDATE ERISIM SET TARIH = ?, SAAT = ?, SUBEID = ?, STATU = ? WHERE USERID = ?"),
            {day, time, branchId, status, userId});
    else
        sql.ExecuteSql(
            QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (?,?,?,?,?)"),
            {userId, day, time, branchId, status});
}

// An id as the access record stores it: empty, or anything but a whole number, is 0 (none).
int AccessRights::WholeNumber(const QString& text) {
    bool ok = false;
    // For example, " 12 " gives 12, while "" and "12a" give 0.
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}
