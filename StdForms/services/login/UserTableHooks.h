#pragma once

#include "TDDField.h"

#include <QList>

class TDDSet;
struct LoginContext;

// The user table as the shared data module keeps it: its fields (which the user
// table upgrade adds when missing) and the hooks of new, changed and deleted
// users; also the hook of new rows of the message table.
class UserTableHooks {
public:
    static QList<TDDFieldDef> UserFields();
    // New users get rights level 7; a typed password is stored as its hash; deleting a
    // user asks first and takes his form rights with him.
    static void Install(TDDSet& users, LoginContext& context);
    // A new message is sent by the current user, now, unread.
    static void InstallMessageHooks(TDDSet& messages, LoginContext& context);

    static QString DeleteQuestion() {
        return QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?");
    }
};
