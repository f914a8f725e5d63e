#include "UserPasswords.h"

#include "LoginContext.h"
#include "MessageService.h"
#include "PasswordHasher.h"
#include "SqlError.h"
#include "TVelmoraDB.h"

bool UserPasswords::Matches(const QString& code, const QString& stored, const QString& entry) {
    const PasswordMatch match = m_ctx.hasher.Verify(stored, entry);
    if (match == PasswordMatch::YesStoredInClear) {
        try {
            m_ctx.db.exec(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=? AND SIFRESI=?"),
                          {m_ctx.hasher.Hash(entry), code, stored});
        } catch (const SqlError& error) {
            m_ctx.messages.ReportError(error.text());
        }
    }
    return match != PasswordMatch::No;
}

QString UserPasswords::ValueToStore(const QString& typed) const {
    return PasswordHasher::IsHash(typed) ? typed : m_ctx.hasher.Hash(typed);
}
