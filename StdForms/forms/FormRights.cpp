/*
 * Turns a group's USERD row for a form into button and menu permissions. Row builds and runs the
 * query and yields the nine flags in kColumns order. Buttons maps them to named buttons, and
 * MenuItems maps menu item indices onto them. When no row exists, both fall back to the rights
 * level.
 */
#include "FormRights.h"

#include "AccessRights.h"
#include "FilterConditions.h"
#include "MessageService.h"
#include "SelectStatement.h"
#include "SqlStatements.h"

#include <QSqlRecord>

namespace {
const QStringList kColumns = {QStringLiteral("LISTE"),  QStringLiteral("EKLE"),  QStringLiteral("YENILE"),
                              QStringLiteral("SIL"),    QStringLiteral("SEC"),   QStringLiteral("COGALT"),
                              QStringLiteral("YAZDIR"), QStringLiteral("RAPOR"), QStringLiteral("DETAY")};
// These values index both kColumns and the lists Row returns, so the two must keep the same order.
enum Column { Liste, Ekle, Yenile, Sil, Sec, Cogalt, Yazdir, Rapor, Detay };
} // namespace

std::optional<QList<bool>> FormRights::Row(const QString& group, const QString& form) {
    QStringList columns{QStringLiteral("KODU"), QStringLiteral("FORM")};
    columns += kColumns;
    for (QString& column : columns)
        column = SelectStatement::Bracketed(column);
    SelectStatement select;
    select.columns = columns.join(QLatin1Char(','));
    select.table = SelectStatement::TableText(QStringLiteral("USERD"));
    select.where = FilterConditions::Join({QStringLiteral("KODU = ?"), QStringLiteral("FORM = ?")});
    const QString statement = select.Text();
    std::optional<QSqlRecord> record;
    try {
        record = statements_.QueryFirstRow(statement, {group, form}, 0);
    } catch (const std::exception& error) {
        // Rights that cannot be read grant nothing; the user is told once per form.
        if (!failed_)
            messages_.ShowError(AccessRights::ReadFailureText(error));
        // failed_ stays set for the life of this object, so later read failures still grant
        // nothing but show no further message.
        failed_ = true;
        return QList<bool>(kColumns.size(), false);
    }
    if (!record)
        return std::nullopt;
    QList<bool> row;
    for (const QString& column : kColumns) {
        const QVariant value = record->value(column);
        // A flag is set when it reads as a non-zero integer or is the text "true".
        row << (value.toInt() != 0 || value.toString() == QLatin1String("true"));
    }
    return row;
}

FormButtonRights FormRights::Buttons(const QString& group, const QString& caption, int rightsLevel) {
    FormButtonRights rights;
    if (const auto row = Row(group, caption)) {
        rights.newRec = row->at(Ekle);
        rights.editRec = row->at(Yenile);
        rights.deleteRec = row->at(Sil);
        rights.selectRec = row->at(Sec);
        rights.cloneRec = row->at(Cogalt);
        rights.printRec = row->at(Yazdir);
        rights.report = row->at(Rapor);
        rights.detail = row->at(Detay);
        return rights;
    }
    // Level 2 grants all but edit and delete, level 3 adds edit, and level 4 or above adds delete;
    // level 1 or below grants none.
    const bool above1 = rightsLevel > 1;
    rights.newRec = rights.selectRec = rights.cloneRec = rights.printRec = rights.report = rights.detail =
        above1;
    rights.editRec = rightsLevel > 2;
    rights.deleteRec = rightsLevel > 3;
    return rights;
}

QList<bool> FormRights::MenuItems(const QString& group, const QString& caption, int rightsLevel, int count) {
    QList<bool> items;
    const auto row = Row(group, caption + QStringLiteral(" MENU"));
    for (int i = 0; i < count; ++i)
        items << (row ? row->at(i <= Detay ? i : int(Rapor)) : rightsLevel > 1);
    return items;
}
