/*
 * Reads the list form's design file and adds one form-menu entry per key of the function section.
 * The entries are named mnFonksiyon1, mnFonksiyon2 and so on, in the order Keys returns. A missing
 * or unusable file adds nothing, and a load error is shown and adds nothing.
 */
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
    const QStringList captions = file.Keys(Section);
    for (int i = 0; i < captions.size(); ++i) {
        const QString& caption = captions[i];
        // A key without a value gives an empty statement.
        const QString statement = file.Value(Section, caption).value_or(QString());
        QAction* entry = form.StdMenu->addAction(caption);
        entry->setObjectName(QStringLiteral("mnFonksiyon%1").arg(i + 1));
        QObject::connect(entry, &QAction::triggered, &form, [&form, statement] {
            // The statement is captured by value. The list is read again only if ExecuteSql
            // returns normally.
            form.Guard([&form, statement] {
                form.Context().Statements().ExecuteSql(statement);
                form.tDBG().Requery();
            });
        });
    }
}
