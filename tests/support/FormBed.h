#pragma once
// A started data module over a table DENEME and a standard list form over it (the list form
// tests and the tests of other form kinds that need a long, sortable list).
#include "FormContext.h"
#include "LoginTestBed.h"
#include "SqlDialect.h"
#include "TFStdAdo.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTime>

class FDeneme : public TFStdAdo {
public:
    FDeneme(FormContext& context, const QString& table = QStringLiteral("DENEME")) : TFStdAdo(context) {
        setObjectName(QStringLiteral("FDeneme"));
        SetCaption(QStringLiteral("Deneme Listesi"));
        tDBG().eTableName = table;
        tDBG().eOrder = QStringLiteral("SIRA");
    }
};

// A started data module over a table of `rows` rows: SIRA 1..rows, ADI running backwards,
// KAT the floor (SIRA mod 3).
struct FormBed : LoginTestBed {
    FormContext context{*sdm, *services};

    explicit FormBed(int rows) {
        TVelmoraDB& db = sdm->DB();
        db.dialect().createTable(
            db, QStringLiteral("DENEME"),
            QStringLiteral("SIRA INT NOT NULL PRIMARY KEY, ADI NVARCHAR(30), KAT INT, TARIH DATETIME"));
        db.beginTransaction();
        for (int i = 1; i <= rows; ++i)
            db.exec(QStringLiteral("INSERT INTO DENEME (SIRA,ADI,KAT,TARIH) VALUES (?,?,?,?)"),
                    {i, QStringLiteral("K%1").arg(rows + 1 - i, 4, 10, QLatin1Char('0')), i % 3,
                     QDateTime(QDate(2026, 3, 1 + i % 20), QTime(10, 0))});
        db.commit();
    }

    // A second dataset over DENEME (a detail grid's), in the order of SIRA.
    void OverDeneme(TDDSet& set) {
        set.SetConnection(&sdm->DB());
        set.eTableName = QStringLiteral("DENEME");
        set.eOrder = QStringLiteral("SIRA");
    }

    void WriteDesign(const QByteArray& content) {
        QDir().mkpath(home.filePath(QStringLiteral("Tnm")));
        QFile file(home.filePath(QStringLiteral("Tnm/FDeneme.Tnm")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
};

// KATLAR names the floors 0..2 (one name with a quote); a list form over DENEME shows the
// name of each row's floor through a lookup field KATADI.
struct LookupFormBed : FormBed {
    explicit LookupFormBed(int rows) : FormBed(rows) {
        TVelmoraDB& db = sdm->DB();
        db.dialect().createTable(db, QStringLiteral("KATLAR"),
                                 QStringLiteral("KATNO INT NOT NULL PRIMARY KEY, KATADI NVARCHAR(30)"));
        for (const auto& [floor, name] : {std::pair{0, "Zemin"}, {1, "Birinci"}, {2, "İkinci'nin"}})
            db.exec(QStringLiteral("INSERT INTO KATLAR (KATNO,KATADI) VALUES (?,?)"),
                    {floor, QString::fromUtf8(name)});
    }

    static TDDLookupField FloorName() {
        return {QStringLiteral("KATADI"),
                {QStringLiteral("KAT")},
                QStringLiteral("KATLAR"),
                {QStringLiteral("KATNO")},
                QStringLiteral("KATADI")};
    }
    // The floor names as the database orders them.
    QStringList FloorNames() {
        QStringList names;
        QSqlQuery query = sdm->DB().exec(QStringLiteral("SELECT KATADI FROM KATLAR ORDER BY KATADI"));
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    static QStringList Items(const QComboBox& combo) {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }
    // Picks a result as the user does from the list.
    static void Choose(QComboBox& combo, const QString& text) {
        const int index = combo.findText(text);
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    QVariant FloorOf(int sira) {
        return sdm->DB().scalar(QStringLiteral("SELECT KAT FROM DENEME WHERE SIRA=%1").arg(sira));
    }
};
