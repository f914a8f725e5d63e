#pragma once
// A launcher over a table CARI with a list form whose record page is laid out from the table's
// fields (the record side tests).
#include "LauncherTestBed.h"
#include "StdRecordSide.h"
#include "TFStdAdo.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

// A list form over CARI with the record page laid out from the table's fields.
class TFCariListesi : public TFStdAdo {
public:
    explicit TFCariListesi(FormContext& context) : TFStdAdo(context) {
        setObjectName(QStringLiteral("FCariListesi"));
        SetCaption(QStringLiteral("Cari Listesi"));
        tDBG().eTableName = QStringLiteral("CARI");
        tDBG().eOrder = QStringLiteral("CARIID");
        RecordSide().SetAutomaticRecordPage(true);
    }
};

struct RecordSideBed : LauncherTestBed {
    RecordSideBed() {
        Exec(QStringLiteral("CREATE TABLE CARI (CARIID INT NOT NULL PRIMARY KEY, KODU NVARCHAR(15), "
                            "ADI NVARCHAR(50), TUTAR FLOAT, TARIH DATETIME)"));
        Exec(QStringLiteral("INSERT INTO CARI (CARIID, KODU, ADI, TUTAR) VALUES (1, 'A1', 'Şule', 10.5)"));
        registry.Register<TFCariListesi>(QStringLiteral("TFCariListesi"));
    }
    int Rows() { return Value(QStringLiteral("SELECT COUNT(*) FROM CARI")).toInt(); }

    static QLineEdit* Editor(TFStdAdo& form, const QString& field) {
        return form.TSR->findChild<QLineEdit*>(QStringLiteral("ed") + field);
    }
    // A design file that makes KODU a mandatory field of the list form.
    void MakeKoduMandatory() {
        QDir().mkpath(home.filePath(QStringLiteral("Tnm")));
        QFile file(home.filePath(QStringLiteral("Tnm/FCariLis.Tnm")));
        file.open(QIODevice::WriteOnly);
        file.write("[Zorunlu Alanlar]\nKODU=KODU\n");
    }
    QString StoredName() { return Value(QStringLiteral("SELECT ADI FROM CARI WHERE CARIID=1")); }
};
