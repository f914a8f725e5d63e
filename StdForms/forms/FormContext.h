#pragma once
// What every form of the framework works with: the shared data module (statements,
// settings, messages, the hotel connection, the login state) and the login services
// (password prompts and rights). The program makes one and hands it to each form.
#include "LoginServices.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlStatements.h"
#include "TFSDM.h"

struct FormContext {
    TFSDM& sdm;
    LoginServices& login;

    MessageService& Messages() const { return sdm.Messages(); }
    SettingsStore& Settings() const { return sdm.Settings(); }
    SqlStatements& Statements() const { return sdm.Statements(); }
    TVelmoraDB& DB() const { return sdm.DB(); }
};
