// "Anahtar Yazma Logu" offscreen on each engine: what became of each key write is listed in words,
// beside the checkout time as written on the key.
#include "TFKeyWriteLog.h"
#include "FormContext.h"
#include "KeyWriteResult.h"
#include "ListGridModel.h"
#include "LoginTestBed.h"
#include "SqlDialect.h"

#include <gtest/gtest.h>

namespace {

QStringList Shown(TFStdAdo& form, const QString& field) {
    const int column = form.GridModel().ColumnOf(field);
    QStringList texts;
    for (int row = 0; row < form.GridModel().rowCount(); ++row)
        texts << form.GridModel().index(row, column).data().toString();
    return texts;
}

TEST(TFKeyWriteLogTest, WriteResultsAreListedInWords) {
    LoginTestBed bed;
    const QDateTime checkout(QDate(2026, 3, 8), QTime(11, 40));
    // One row per result, in writing order; the last from before the result was kept.
    const QList<QVariant> results = {KeyWriteResult::columnValue(KeyWriteResult::Written),
                                     KeyWriteResult::columnValue(KeyWriteResult::SlotWriteFailed),
                                     KeyWriteResult::columnValue(KeyWriteResult::WrittenAndVerified),
                                     KeyWriteResult::columnValue(KeyWriteResult::VerifyFailed), QVariant()};
    for (const QVariant& result : results)
        bed.sdm->DB().exec(
            QStringLiteral(
                "INSERT INTO ANAHTARLOG (ODANO, URETIMNO, COUTTARIH, COUTSAAT, ANAHTARNO, KAYDEDEN, "
                "KAYITTARIH, SONUC) VALUES ('101', 5, ?, ?, 1, 'S', ?, ?)"),
            {checkout, QDateTime(SqlDialect::timeOnlyDay(), checkout.time()), checkout.addDays(-2), result});
    FormContext context{*bed.sdm, *bed.services};
    TFKeyWriteLog log(context);
    log.show();

    EXPECT_EQ(Shown(log, "SONUC"),
              (QStringList{"Yazıldı", "Yazılamadı", "Yazıldı ve doğrulandı", "Doğrulanamadı", ""}));
    EXPECT_EQ(Shown(log, "COUTSAAT"), QStringList(5, "11:40"));
}

} // namespace
