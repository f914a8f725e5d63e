#pragma once
// A SELECT in its parts, as the framework dataset and the standard list build it, and
// its text. Kept in parts so that a long list can be read page by page: the dataset
// adds its own conditions and reverses the order without taking the text apart.
#include <QString>
#include <QStringList>

struct SelectStatement {
    bool distinct = false;
    QString top;     // TOP n; empty: every row
    QString columns; // empty: every column
    QString table;   // as the statement names it (TableText)
    QString where;   // the whole condition; empty: none
    QString orderBy; // empty: none
    int limit = 0;   // at most this many rows after the offset; 0: every row
    int offset = 0;  // rows of the order skipped first

    QString Text() const;

    // How a statement names a table: a plain name in brackets; a text longer than 30
    // characters (a join or a sub-query) or a name already in brackets as it stands.
    static QString TableText(const QString& table);
    // A column or table name in brackets ("[ODANO]"). Brackets inside the name are left out, so
    // that a name read from a file or a list can never close its brackets and go on as SQL.
    static QString Bracketed(const QString& name);
};
