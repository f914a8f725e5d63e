#pragma once

#include "OpenDialogForm.h"

class LoginServices;

// The rights rules of opening a dialog: the user definitions form needs rights
// level 5, and with the rights system on the group needs the list right (start
// page) or the refresh right (other pages) of the simple dialogs and standard forms.
class LoginFormOpenRules : public FormOpenRules {
public:
    explicit LoginFormOpenRules(LoginServices& services) : services_(services) {}

    void checkMayCreate(const QWidget& form) override;
    QString dialogRefusal(const QWidget& form, int page) override;

private:
    LoginServices& services_;
};
