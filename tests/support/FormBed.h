#pragma once
// A started data module over a table DENEME and a standard list form over it (the list form
// tests and the tests of other form kinds that need a long, sortable list).
#include "FormContext.h"
#include "LoginTestBed.h"
#include "SqlDialect.h"
#include "TFStdAdo.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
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

    void WriteDesign(const QByteArray& content) {
        QDir().mkpath(home.filePath(QStringLiteral("Tnm")));
        QFile file(home.filePath(QStringLiteral("Tnm/FDeneme.Tnm")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
};
