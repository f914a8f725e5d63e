#pragma once
// The tab filter of a standard list: the tabs under the grid, each standing for one
// value of the tab field ("&2 ANKARA"; "&3 7:: label" for a number), and the first,
// "&0 HEPSI", for every row.
#include <QString>
#include <QStringList>

class SqlDialect;

class TabFilter {
public:
    static QString AllTab() { return QStringLiteral("&0 HEPSI"); }
    // "&0 HEPSI" followed by "&n value" for each value, n from 1.
    static QStringList Tabs(const QStringList& values);
    // The value a tab stands for: the text after the first blank, cut at ":: " and ": ".
    static QString TabValue(const QString& tabText);
    // The condition of a chosen tab; empty for "HEPSI"/"ALL" and for a value that does
    // not convert (a "::" tab that is not a number, a TARIH tab that is not a date).
    static QString Condition(const QString& tabText, const QString& fieldName, const SqlDialect& dialect);
};
