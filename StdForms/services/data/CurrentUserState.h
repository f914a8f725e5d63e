#pragma once
// Who is logged in, as far as the shared data module's operations need it.
// The login fills it; until then the code is empty and the rights level 0.
#include <QString>

struct CurrentUserState {
    QString code;
    QString group;
    QString name;
    int rightsLevel = 0;
    QString branchList; // SKODU: ",A,B,"
    QString branchId;
    bool loggedIn = false;
    // The password typed at login, kept to look the user up again after a change of
    // database; never shown, logged or stored.
    QString password;
    QString branchCode; // always empty in this program
    QString branchName; // always empty in this program
};
