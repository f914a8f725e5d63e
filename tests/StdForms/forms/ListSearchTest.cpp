// "Bul" in a long list: the database finds the first row in the list's order that begins with
// the text (Turkish letter case aside) and counts the rows before it, so the search costs a
// few statements at any length; a day is searched by the day.
#include "ListSearch.h"
#include "ServicesTestBed.h"
#include "SqlDateTimeValue.h"
#include "SqlDialect.h"
#include "TDDSet.h"
#include "TextTranslator.h"

#include <QLocale>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// KAYIT: SIRA 1..rows, ADI a repeated name per ten rows, TARIH a day per hundred rows.
struct SearchBed : ServicesTestBed {
    TDDSet set;
    TextTranslator translator{QString()};

    explicit SearchBed(int rows) {
        db.dialect().createTable(
            db, QStringLiteral("KAYIT"),
            QStringLiteral("SIRA INT NOT NULL PRIMARY KEY, ADI NVARCHAR(20), TARIH DATETIME"));
        const QStringList names = {"ılgaz", "IŞIK", "İZMİR", "irmak",  "Çınar",
                                   "ada",   "a_b",  "a%c",   "zeytin", "Ufuk"};
        db.beginTransaction();
        for (int i = 1; i <= rows; ++i)
            db.exec(QStringLiteral("INSERT INTO KAYIT (SIRA,ADI,TARIH) VALUES (?,?,?)"),
                    {i, names[(i * 7) % names.size()] + QString::number(i % 10),
                     QDateTime(QDate(2026, 1, 1).addDays(i / 100), QTime(10, 30))});
        db.commit();
        set.SetConnection(&db);
        set.SetMessages(&messages);
        set.eTableName = QStringLiteral("KAYIT");
        set.FetchBlockSize = 20;
    }

    // The row the search should find: the first in the order whose name begins with the text.
    int Expected(const QString& order, const std::function<bool(const QSqlQuery&)>& wanted) {
        QSqlQuery query = db.exec(QStringLiteral("SELECT ADI, TARIH FROM KAYIT ORDER BY ") + order);
        for (int row = 0; query.next(); ++row)
            if (wanted(query))
                return row;
        return -1;
    }
};

TEST(ListSearch, TheDatabaseFindsTheRowAndCountsItsPlace) {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    for (const char* order : {"SIRA", "ADI DESC", "TARIH DESC, ADI"}) {
        SearchBed bed(2000);
        bed.set.eOrder = QString::fromLatin1(order);
        bed.set.Open();
        ListSearch search(bed.set, bed.translator);
        for (const char* typed : {"IŞ", "ış", "ILG", "iz", "İRMAK", "çin", "a_", "a%", "ufuk3", "yok"}) {
            const QString text = QString::fromUtf8(typed);
            const int expected = bed.Expected(
                QString::fromLatin1(order) + QStringLiteral(", SIRA"), [&](const QSqlQuery& row) {
                    return turkish.toUpper(row.value(0).toString()).startsWith(turkish.toUpper(text));
                });
            std::optional<int> found;
            const int statements =
                bed.StatementsDuring([&] { found = search.Find(QStringLiteral("ADI"), text); });
            EXPECT_EQ(found.value_or(-1), expected) << order << " " << typed;
            if (found) {
                EXPECT_EQ(bed.set.CurrentRow(), *found) << order << " " << typed;
            }
            EXPECT_LE(statements, 5) << order << " " << typed;
        }
        const int day =
            bed.Expected(QString::fromLatin1(order) + QStringLiteral(", SIRA"), [](const QSqlQuery& row) {
                return SqlDateTimeValue::fromVariant(row.value(1)).date() == QDate(2026, 1, 8);
            });
        EXPECT_EQ(search.Find(QStringLiteral("TARIH"), QStringLiteral("08.01.2026")).value_or(-1), day)
            << order;
    }
}

} // namespace
