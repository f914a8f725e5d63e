#pragma once

#include "AccessRights.h"
#include "DatabaseSelection.h"
#include "LoginContext.h"
#include "PasswordChecks.h"
#include "PasswordHasher.h"
#include "StatusLine.h"
#include "TDDSet.h"
#include "UserLogin.h"

class TFSDM;

// The login, the rights and the choice of database, working on the shared data
// module: the password hasher, the user table dataset and the operations. Create it
// right after the data module and before its Start(): it answers the database
// dialog and the demo database creation that the start-up may need.
class LoginServices {
public:
    explicit LoginServices(TFSDM& sdm, PasswordHashCost cost = PasswordHashCost::Interactive());
    ~LoginServices();
    LoginServices(const LoginServices&) = delete;
    LoginServices& operator=(const LoginServices&) = delete;

    LoginContext& context() { return m_context; }
    PasswordHasher& hasher() { return m_hasher; }
    // The user table, with the hooks of new, changed and deleted users.
    TDDSet& users() { return m_users; }

    AccessRights& rights() { return m_rights; }
    PasswordChecks& passwords() { return m_passwords; }
    StatusLine& status() { return m_status; }
    UserLogin& login() { return m_userLogin; }
    DatabaseSelection& databases() { return m_databases; }
    // The windows the database operations open; without them the database dialog counts as cancelled.
    void setWindows(DatabaseWindows* windows) { m_databases.setWindows(windows); }

private:
    TFSDM& m_sdm;
    PasswordHasher m_hasher;
    LoginContext m_context;
    TDDSet m_users;
    AccessRights m_rights;
    PasswordChecks m_passwords;
    StatusLine m_status;
    UserLogin m_userLogin;
    DatabaseSelection m_databases;
};
