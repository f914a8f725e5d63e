#pragma once
// A started data module with a form launcher over a registry of form classes, in tabbed mode
// with a main window for the bar of open forms (the form window tests).
#include "FormContext.h"
#include "FormLauncher.h"
#include "FormRegistry.h"
#include "LoginTestBed.h"
#include "ModalDriver.h"

#include <QMainWindow>
#include <functional>

struct LauncherTestBed : LoginTestBed {
    FormContext context{*sdm, *services};
    FormRegistry registry;
    FormLauncher launcher{context, registry};
    QMainWindow main;

    LauncherTestBed() {
        launcher.SetMainWindow(&main);
        sdm->TabbedForms = true;
    }

    // Runs the launcher call; `act` sees the modal form once it is open and must close it.
    template <class Form, class Call> int WithModal(Call call, std::function<void(Form&)> act) {
        whenModalOpens([act](QWidget* dialog) { act(*dynamic_cast<Form*>(dialog)); });
        return call();
    }
};
