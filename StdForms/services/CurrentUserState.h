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
};
