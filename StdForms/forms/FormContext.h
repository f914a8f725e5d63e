#pragma once
// What every form of the framework works with: the shared data module (statements,
// settings, messages, the hotel connection, the login state), the login services
// (password prompts and rights) and where output goes. The program makes one and hands
// it to each form.
#include "FormOutput.h"
#include "LoginServices.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlStatements.h"
#include "TFSDM.h"

struct FormContext {
    FormContext(TFSDM& sdm, LoginServices& login, FormOutput& output = FormOutput::None())
        : sdm(sdm), login(login), output(output) {}

    TFSDM& sdm;
    LoginServices& login;
    FormOutput& output;

    MessageService& Messages() const { return sdm.Messages(); }
    SettingsStore& Settings() const { return sdm.Settings(); }
    SqlStatements& Statements() const { return sdm.Statements(); }
    TVelmoraDB& DB() const { return sdm.DB(); }
    FormOutput& Output() const { return output; }
};
