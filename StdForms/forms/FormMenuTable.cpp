#include "FormMenuTable.h"

#include "FilterConditions.h"
#include "SelectStatement.h"
#include "SqlStatements.h"
#include "TDDSet.h"

#include <memory>

namespace {

QList<FormMenuEntry> ReadRows(SqlStatements& statements, const QString& statement, const QVariantList& values,
                              const QString& formName) {
    std::unique_ptr<TDDSet> rows;
    QList<FormMenuEntry> entries;
    if (!statements.OpenSqlDataSet(statement, values, rows))
        return entries;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        FormMenuEntry entry;
        entry.menuId = rows->FieldByName(QStringLiteral("MENUID")).AsInteger();
        entry.caption = rows->FieldByName(QStringLiteral("CAPTION")).AsString();
        entries << entry;
    }
    rows.reset();
    // Every row has one parent, so the descent from the top-level rows always ends.
    for (FormMenuEntry& entry : entries)
        entry.children =
            ReadRows(statements, FormMenuTable::ChildrenStatement(), {entry.menuId, formName}, formName);
    return entries;
}

} // namespace

// The form's rows without a parent, each telling whether it has children; the form name is bound.
QString FormMenuTable::TopLevelStatement() {
    SelectStatement hasChildren;
    hasChildren.top = QStringLiteral("1");
    hasChildren.columns = QStringLiteral("SM.USTMENU");
    hasChildren.table = QStringLiteral("TDMENU SM");
    hasChildren.where = QStringLiteral("SM.USTMENU = TDMENU.MENUID");
    SelectStatement select;
    select.columns = QStringLiteral("*, (") + hasChildren.Text() + QStringLiteral(") AS HASSUBITEM");
    select.table = SelectStatement::TableText(QStringLiteral("TDMENU"));
    select.where = FilterConditions::Join(
        {QStringLiteral("USTMENU = 0 OR USTMENU IS NULL"), QStringLiteral("FORMADI = ?")});
    return select.Text();
}

// The form's rows under one parent; the parent's id and the form name are bound.
QString FormMenuTable::ChildrenStatement() {
    SelectStatement select;
    select.table = SelectStatement::TableText(QStringLiteral("TDMENU"));
    select.where = FilterConditions::Join({QStringLiteral("USTMENU = ?"), QStringLiteral("FORMADI = ?")});
    return select.Text();
}

QList<FormMenuEntry> FormMenuTable::Read(SqlStatements& statements, const QString& formName) {
    return ReadRows(statements, TopLevelStatement(), {formName}, formName);
}
