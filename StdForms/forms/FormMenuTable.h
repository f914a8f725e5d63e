#pragma once

#include <QList>
#include <QString>

class SqlStatements;

// The menu entries a form receives from table TDMENU: its top-level rows (no parent) and,
// under each, the rows that name it as parent, read again every time the menu is built.
struct FormMenuEntry {
    int menuId = 0;
    QString caption;
    QList<FormMenuEntry> children;
};

class FormMenuTable {
public:
    // The entries of the form (its component name); empty when the table has none or
    // cannot be read.
    static QList<FormMenuEntry> Read(SqlStatements& statements, const QString& formName);

    static QString TopLevelStatement();
    static QString ChildrenStatement();
};
