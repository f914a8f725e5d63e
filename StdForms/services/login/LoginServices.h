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

    LoginContext& context() { return context_; }
    PasswordHasher& hasher() { return hasher_; }
    // The user table, with the hooks of new, changed and deleted users.
    TDDSet& users() { return users_; }

    AccessRights& rights() { return rights_; }
    PasswordChecks& passwords() { return passwords_; }
    StatusLine& status() { return status_; }
    UserLogin& login() { return userLogin_; }
    DatabaseSelection& databases() { return databases_; }
    // The windows the database operations open; without them the database dialog counts as cancelled.
    void setWindows(DatabaseWindows* windows) { databases_.setWindows(windows); }

private:
    TFSDM& sdm_;
    PasswordHasher hasher_;
    LoginContext context_;
    TDDSet users_;
    AccessRights rights_;
    PasswordChecks passwords_;
    StatusLine status_;
    UserLogin userLogin_;
    DatabaseSelection databases_;
};
