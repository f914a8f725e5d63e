/*
 * Checks and prepares the SIFRESI values of the user table with the shared hasher. A matching
 * plain-text value is upgraded to its hash in the database.
 */
#include "UserPasswords.h"

#include "LoginContext.h"
#include "MessageService.h"
#include "PasswordHasher.h"
#include "SqlError.h"
#include "TVelmoraDB.h"

bool UserPasswords::Matches(const QString& code, const QString& stored, const QString& entry) {
    const PasswordMatch match = ctx_.hasher.Verify(stored, entry);
    if (match == PasswordMatch::YesStoredInClear) {
        try {
            // The old value in the WHERE clause means only a row still holding that plain text is
            // updated. An SQL error is reported, but the entry still counts as matched.
            ctx_.db.exec(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=? AND SIFRESI=?"),
                          {ctx_.hasher.Hash(entry), code, stored});
        } catch (const SqlError& error) {
            ctx_.messages.ReportError(error.text());
        }
    }
    return match != PasswordMatch::No;
}

QString UserPasswords::ValueToStore(const QString& typed) const {
    // A value that is already a hash is kept, so posting it again does not hash it twice.
    return PasswordHasher::IsHash(typed) ? typed : ctx_.hasher.Hash(typed);
}
