// What the standard forms read from the database besides their lists: the menu entries of
// TDMENU, page titles with field tokens and the balance line of a detail list.
#include "DetailBalance.h"
#include "FormMenuTable.h"
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "TDDSet.h"
#include "TitleFields.h"

#include <gtest/gtest.h>

namespace {

struct FormDataBed : ServicesTestBed {
    int AddMenu(const QString& form, const QString& caption, const QVariant& parent) {
        db.exec(QStringLiteral("INSERT INTO TDMENU (FORMADI, CAPTION, USTMENU) VALUES (?, ?, ?)"),
                {form, caption, parent});
        // The new row's id is taken as the highest MENUID in the table.
        return db.scalar(QStringLiteral("SELECT MAX(MENUID) FROM TDMENU")).toInt();
    }

    // A dataset over a statement of literal rows.
    void OpenRows(TDDSet& dataSet, const QString& table, const QString& columns, const QStringList& rows) {
        // The table is created through the dialect and filled from literal value lists, then
        // opened as the dataset's table.
        db.dialect().createTable(db, table, columns);
        for (const QString& row : rows)
            db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (") + row +
                    QLatin1Char(')'));
        dataSet.SetConnection(&db);
        dataSet.eTableName = table;
        dataSet.Open();
    }
};

// Flattens the menu tree depth-first and indents each level by two more spaces, so one list
// comparison checks both order and nesting.
QStringList Captions(const QList<FormMenuEntry>& entries, const QString& indent = {}) {
    QStringList captions;
    for (const FormMenuEntry& entry : entries)
        captions << indent + entry.caption << Captions(entry.children, indent + QStringLiteral("  "));
    return captions;
}

} // namespace

// A USTMENU of 0 and a NULL USTMENU both mark top-level entries. Entries of another form are left
// out even when they hang under this form's entry.
TEST(FormMenuTable, ReadsTheFormsEntriesWithTheirChildren) {
    FormDataBed bed;
    const int reports = bed.AddMenu("FOdalar", "Raporlar", 0);
    bed.AddMenu("FOdalar", "İşlemler", QVariant());
    bed.AddMenu("FOdalar", "Günlük Rapor", reports);
    const int monthly = bed.AddMenu("FOdalar", "Aylık Rapor", reports);
    bed.AddMenu("FOdalar", "Özet", monthly);
    bed.AddMenu("FBaska", "Başka Formun Girişi", 0);
    bed.AddMenu("FBaska", "Başka Formun Alt Girişi", reports);

    const QList<FormMenuEntry> entries = FormMenuTable::Read(bed.statements, "FOdalar");
    QStringList captions = Captions(entries);
    EXPECT_EQ(captions, (QStringList{"Raporlar", "  Günlük Rapor", "  Aylık Rapor", "    Özet", "İşlemler"}));
    EXPECT_EQ(entries.first().menuId, reports);
    // An unknown form name, and a name holding quote characters, both give no entries.
    EXPECT_TRUE(FormMenuTable::Read(bed.statements, "FYok").isEmpty());
    EXPECT_TRUE(FormMenuTable::Read(bed.statements, "F' OR '1'='1").isEmpty());
}

TEST(TitleFields, TokensTakeTheCurrentRowsValues) {
    FormDataBed bed;
    TDDSet rooms;
    bed.OpenRows(rooms, "ODA", "ODANO NVARCHAR(15), KAT INT", {"'101', 1", "'204', 2"});
    // Moves to the second row, so the tokens must take 204 and 2 rather than the first row's
    // values.
    rooms.Next();
    const struct {
        QString title, expected;
    } cases[] = {
        {":ODANO Nolu Oda", "204 Nolu Oda"},
        {"Oda :ODANO Kat :KAT", "Oda 204 Kat 2"},
        {":YOK", ""},
        {"Detay :YOK listesi", "Detay  listesi"},
        {"Başlıksız", "Başlıksız"},
    };
    // A token naming a missing column becomes empty, and the text around it stays, including both
    // spaces.
    for (const auto& c : cases)
        EXPECT_EQ(TitleFields::Expand(c.title, rooms), c.expected) << c.title.toStdString();
}

// The sums run over every row, not just the current one: debit 1000.5 + 234 = 1234.5, credit 0 +
// 500 = 500, balance 1234.5 - 500 = 734.5. They are shown with dot thousands and comma decimals.
TEST(DetailBalance, DebitCreditAndBalanceOverAllRows) {
    FormDataBed bed;
    TDDSet both;
    bed.OpenRows(both, "HESAP", "BORC FLOAT, ALACAK FLOAT", {"1000.5, 0", "234, 500"});
    both.Next();
    const QString text = DetailBalance::Text(both);
    EXPECT_TRUE(text.startsWith("Borç :")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.234,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("  Alacak :")) << text.toStdString();
    EXPECT_TRUE(text.contains("500,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("  Bakiye :")) << text.toStdString();
    EXPECT_TRUE(text.contains("734,50")) << text.toStdString();
    EXPECT_EQ(both.RecNo(), 2) << "the current row stays";

    TDDSet debitOnly;
    bed.OpenRows(debitOnly, "BORCLAR", "BORC FLOAT", {"1000.5", "234"});
    // With no credit column, only the balance is shown, equal to the debit total.
    EXPECT_EQ(DetailBalance::Text(debitOnly), "Bakiye : 1.234,50");
}
