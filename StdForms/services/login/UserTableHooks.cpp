/*
 * Configures the shared user and message data sets: the field list of the user table and lambda
 * hooks for new, posted and deleted rows. The hooks capture the LoginContext by reference, so the
 * context must outlive the data sets they are installed on. The module flags are the same ten
 * names the login inserts for the first group, so both lists have to change together.
 */
#include "UserTableHooks.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "LoginContext.h"
#include "MessageService.h"
#include "QuotedSql.h"
#include "SqlStatements.h"
#include "TDDSet.h"
#include "UserPasswords.h"

#include <stdexcept>

QList<TDDFieldDef> UserTableHooks::UserFields() {
    QList<TDDFieldDef> fields = {
        {QStringLiteral("KODU"), FieldKind::String, 20},
        {QStringLiteral("ADI"), FieldKind::String, 50},
        {QStringLiteral("GOREVI"), FieldKind::String, 50},
        {QStringLiteral("DEPT"), FieldKind::String, 50},
        {QStringLiteral("SIFRESI"), FieldKind::String, 200},
        {QStringLiteral("YETKISI"), FieldKind::SmallInt, 0},
        {QStringLiteral("DIL"), FieldKind::String, 5},
        {QStringLiteral("GRUBU"), FieldKind::String, 20},
        {QStringLiteral("SKODU"), FieldKind::String, 200},
        {QStringLiteral("SUBEID"), FieldKind::Integer, 0},
        {QStringLiteral("YGRUBU"), FieldKind::SmallInt, 0},
        {QStringLiteral("USERID"), FieldKind::AutoInc, 0},
        {QStringLiteral("DEPOID"), FieldKind::Integer, 0},
    };
    // The ten module flags follow the fixed columns as small integers, in the same order as the
    // first-group insert.
    for (const char* flag : {"ZIDAVE", "STOK", "SANTRAL", "POS", "MUHASEBE", "ZNT", "PERSONEL", "RAPORLAR",
                             "SATINALMA", "ZNTGIRISIZNI"})
        fields.append({QLatin1String(flag), FieldKind::SmallInt, 0});
    return fields;
}

void UserTableHooks::Install(TDDSet& users, LoginContext& context) {
    users.eTableName = QStringLiteral("USER");
    users.PersistentFields = UserFields();
    // Every new user row starts at rights level 7.
    users.OnNewRecord = [](TDDSet& set) { set.FieldByName(QStringLiteral("YETKISI")).SetValue(7); };
    users.BeforePost = [&context](TDDSet& set) {
        TDDField password = set.FieldByName(QStringLiteral("SIFRESI"));
        // Only a non-null value that differs from the old one is replaced. An unchanged value
        // already holds what was stored before, and ValueToStore leaves an argon2 string as it is.
        if (!password.IsNull() && password.Value() != password.OldValue())
            password.SetValue(UserPasswords(context).ValueToStore(password.AsString()));
    };
    users.BeforeDelete = [&context](TDDSet& set) {
        MessageService& messages = context.messages;
        // Declining throws with the translated cancel text, which stops the delete.
        if (!messages.AskConfirmation(DeleteQuestion()))
            throw std::runtime_error(messages.translated(QStringLiteral("İşlem iptal Edildi")).toStdString());
        // The hook deletes the USERD rows with the same KODU before the user row goes.
        context.statements.ExecuteSql(QStringLiteral("DELETE FROM USERD WHERE KODU=") +
                                      QuotedSql(set.FieldByName(QStringLiteral("KODU")).AsString()));
    };
}

void UserTableHooks::InstallMessageHooks(TDDSet& messages, LoginContext& context) {
    // The sender, the time and OKUNDU 0 make the new row count as unread in the login's
    // unread-message check.
    messages.OnNewRecord = [&context](TDDSet& set) {
        set.FieldByName(QStringLiteral("GONDEREN")).SetValue(context.user.code);
        set.FieldByName(QStringLiteral("TARIH")).SetValue(context.clock.now());
        set.FieldByName(QStringLiteral("OKUNDU")).SetValue(0);
    };
}
