#pragma once
// The texts of the LOG rows the framework dataset writes for an insert, a change
// or a delete: one line per field, and a short description of the changes.
#include "DataSetTypes.h"

#include <QList>
#include <QString>

struct LoggedField {
    QString name;
    FieldKind kind = FieldKind::String;
    QString oldText;
    QString newText;
};

struct RecordLogTexts {
    QString lines;  // ICERIK1
    QString change; // DEGISIKLIK
};

class RecordChangeLog {
public:
    // True when some field other than a binary one differs, compared as text.
    static bool HasChanges(const QList<LoggedField>& fields);
    // Lines and change text of an insert (editing false) or a change (editing true).
    // The password field SIFRESI and binary fields never appear.
    static RecordLogTexts ForPost(const QList<LoggedField>& fields, bool editing);
    // Lines of a deleted record: every field but the password, with no length limit.
    static RecordLogTexts ForDelete(const QList<LoggedField>& fields);

    static bool IsPasswordField(const QString& name);

private:
    static QString FieldLine(const LoggedField& field, bool showOld);
};
