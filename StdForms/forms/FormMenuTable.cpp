#include "FormMenuTable.h"

#include "QuotedSql.h"
#include "SqlStatements.h"
#include "TDDSet.h"

#include <memory>

namespace {

QList<FormMenuEntry> ReadRows(SqlStatements& statements, const QString& statement, const QString& formName) {
    std::unique_ptr<TDDSet> rows;
    QList<FormMenuEntry> entries;
    if (!statements.OpenSqlDataSet(statement, rows))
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
            ReadRows(statements, FormMenuTable::ChildrenStatement(entry.menuId, formName), formName);
    return entries;
}

} // namespace

QString FormMenuTable::TopLevelStatement(const QString& formName) {
    return QStringLiteral(
               "SELECT *,   (select top 1 sm.ustmenu from tdmenu sm where sm.ustmenu= TDMENU.MENUID) "
               "AS  HASSUBITEM   FROM TDMENU    WHERE (USTMENU=0 OR USTMENU IS NULL) AND  FORMADI=") +
           QuotedSql(formName);
}

// The parent id follows a 0, as the menu designer has always written it.
QString FormMenuTable::ChildrenStatement(int parentId, const QString& formName) {
    return QStringLiteral("SELECT * FROM TDMENU WHERE USTMENU=0") + QString::number(parentId) +
           QStringLiteral(" AND  FORMADI=") + QuotedSql(formName);
}

QList<FormMenuEntry> FormMenuTable::Read(SqlStatements& statements, const QString& formName) {
    return ReadRows(statements, TopLevelStatement(formName), formName);
}
