#include "GenericListFunctions.h"

#include "IniFileError.h"
#include "ListDesignFile.h"
#include "SqlStatements.h"
#include "TFStdAdo.h"

#include <QAction>
#include <QMenuBar>

namespace {
const QString Section = QStringLiteral("Fonksiyonlar");
}

void GenericListFunctions::AddTo(TFStdAdo& form) {
    ListDesignFile file(form.Context().sdm.Home(), form.DesignName());
    if (!file.Usable() || !file.Exists())
        return;
    try {
        file.Load();
    } catch (const IniFileError& error) {
        form.Context().Messages().ShowError(error.text());
        return;
    }
    for (const QString& caption : file.Keys(Section)) {
        const QString statement = file.Value(Section, caption).value_or(QString());
        QAction* entry = form.StdMenu->addAction(caption);
        QObject::connect(entry, &QAction::triggered, &form, [&form, statement] {
            form.Guard([&form, statement] {
                form.Context().Statements().ExecuteSql(statement);
                form.tDBG().Requery();
            });
        });
    }
}
