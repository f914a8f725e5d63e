// "Anahtar Yazma Logu" and "Oda Anahtarları" offscreen on each engine: what became of each key
// write and its options are listed and filtered in words, beside the checkout time as written on
// the key; the columns fit what they show, and the read-only lists offer no buttons that do nothing.
#include "TFKeyWriteLog.h"
#include "FormContext.h"
#include "KeyWriteResult.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "LoginTestBed.h"
#include "SqlDialect.h"
#include "TFRoomKey.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Collects a field's display text for every grid row in model order. That is the text the list
// shows, words rather than stored codes, and the tests compare it whole.
QStringList Shown(TFStdAdo& form, const QString& field) {
    const int column = form.GridModel().ColumnOf(field);
    QStringList texts;
    for (int row = 0; row < form.GridModel().rowCount(); ++row)
        texts << form.GridModel().index(row, column).data().toString();
    return texts;
}

// One log row per result, the first two with option 1 set.
void AddLogRows(LoginTestBed& bed) {
    // Five rows for room 1204 with results Written, SlotWriteFailed, WrittenAndVerified,
    // VerifyFailed, then a null SONUC, which shows as an empty text. EKHAK1 is 1 in the first two
    // rows and 0 after, and EKHAK2 is 0 in all. KAYITTARIH is checkout minus two days plus row
    // hours plus 1234 seconds, so row 0 is 13 December 12:00:34 and row 1 is 13:00:34: distinct
    // and rising.
    const QDateTime checkout(QDate(2026, 12, 15), QTime(11, 40));
    const QList<QVariant> results = {KeyWriteResult::columnValue(KeyWriteResult::Written),
                                     KeyWriteResult::columnValue(KeyWriteResult::SlotWriteFailed),
                                     KeyWriteResult::columnValue(KeyWriteResult::WrittenAndVerified),
                                     KeyWriteResult::columnValue(KeyWriteResult::VerifyFailed), QVariant()};
    for (int row = 0; row < results.size(); ++row)
        bed.sdm->DB().exec(QStringLiteral("INSERT INTO ANAHTARLOG (ODANO, URETIMNO, COUTTARIH, COUTSAAT, "
                                          "ANAHTARNO, EKHAK1, EKHAK2, KAYDEDEN, KAYITTARIH, SONUC) "
                                          "VALUES ('1204', 5, ?, ?, 1, ?, 0, 'RESEPSIYON', ?, ?)"),
                           {checkout, QDateTime(SqlDialect::timeOnlyDay(), checkout.time()), row < 2 ? 1 : 0,
                            checkout.addDays(-2).addSecs(row * 3600 + 1234), results[row]});
}

TEST(TFKeyWriteLogTest, OptionsAndResultsAreFilteredByTheirWords) {
    LoginTestBed bed;
    AddLogRows(bed);
    FormContext context{*bed.sdm, *bed.services};
    TFKeyWriteLog log(context);
    log.show();
    EXPECT_EQ(Shown(log, "EKHAK1"), (QStringList{"Evet", "Evet", "Hayır", "Hayır", "Hayır"}));
    // Each case is typed into one field's filter box and lists the SONUC words of the rows that
    // should remain. "Yazıldı" keeps both results that begin with it but not "Yazılamadı".
    // Upper-case "YAZILAMADI" still finds "Yazılamadı". "H" on EKHAK2 keeps all five rows, as each
    // shows "Hayır" there.
    const struct {
        const char* field;
        const char* typed;
        QStringList results; // SONUC of the rows listed
    } cases[] = {
        {"SONUC", "Yazıldı", {"Yazıldı", "Yazıldı ve doğrulandı"}},
        {"SONUC", "YAZILAMADI", {"Yazılamadı"}},
        {"SONUC", "3", {"Yazıldı ve doğrulandı"}}, // the code itself still filters
        {"SONUC", "Silindi", {}},
        {"EKHAK1", "evet", {"Yazıldı", "Yazılamadı"}},
        {"EKHAK2", "H", {"Yazıldı", "Yazılamadı", "Yazıldı ve doğrulandı", "Doğrulanamadı", ""}},
    };
    for (const auto& c : cases) {
        // Cleared before each case so an earlier case's text does not narrow the next.
        log.FilterRow().Clear();
        log.FilterRow().Box(QString::fromUtf8(c.field))->setText(QString::fromUtf8(c.typed));
        log.btnFilitrele->click();
        EXPECT_EQ(Shown(log, "SONUC"), c.results) << c.field << " " << c.typed;
        // The box's tool tip must not be the ignored hint, which shows the typed text was taken as
        // a filter.
        EXPECT_NE(log.FilterRow().Box(QString::fromUtf8(c.field))->toolTip(), ListFilterRow::IgnoredHint());
    }
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// Opened on a home without their design files, both windows size each column to its title and
// its values, and keep only the buttons a read-only list can use.
TEST(TFKeyWriteLogTest, ReadOnlyListsFitTheirColumnsAndOfferOnlyWhatTheyDo) {
    // The register row's KNO 12345 gives that window a value wider than most, to test that its
    // column is sized to fit it.
    LoginTestBed bed;
    AddLogRows(bed);
    bed.sdm->DB().exec(QStringLiteral("INSERT INTO ANAHTAR (ODANO, URETIMNO, COUTTARIH, SAYISI, KNO) "
                                      "VALUES ('1204', 5, ?, 3, 12345)"),
                       {QDateTime(QDate(2026, 12, 15), QTime(11, 40))});
    FormContext context{*bed.sdm, *bed.services};
    TFKeyWriteLog log(context);
    TFRoomKey register_(context);
    for (TFStdAdo* form : {static_cast<TFStdAdo*>(&log), static_cast<TFStdAdo*>(&register_)}) {
        form->show();
        // Titles are measured in the bold header font and cells in the grid font. Each width must
        // be strictly greater than both advances, leaving room on every side.
        const QFontMetrics cells(form->DBG->font());
        QFont bold = form->DBG->horizontalHeader()->font();
        bold.setBold(true);
        const QFontMetrics titles(bold);
        ListGridModel& model = form->GridModel();
        ASSERT_GT(model.rowCount(), 0);
        for (int column = 0; column < model.columnCount(); ++column) {
            const int width = form->DBG->columnWidth(column);
            const QString title = model.headerData(column, Qt::Horizontal).toString();
            EXPECT_GT(width, titles.horizontalAdvance(title)) << title.toStdString();
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString text = model.index(row, column).data().toString();
                EXPECT_GT(width, cells.horizontalAdvance(text))
                    << title.toStdString() << " " << text.toStdString();
            }
        }
        // Both windows are read-only lists: the five record buttons stay disabled while filtering
        // stays enabled.
        for (QPushButton* refused :
             {form->NewRec, form->EditRec, form->DeleteRec, form->CloneRec, form->SelectRec})
            EXPECT_FALSE(refused->isEnabled()) << refused->objectName().toStdString();
        EXPECT_TRUE(form->btnFilitrele->isEnabled());
    }
}

TEST(TFKeyWriteLogTest, WriteResultsAreListedInWords) {
    LoginTestBed bed;
    const QDateTime checkout(QDate(2026, 3, 8), QTime(11, 40));
    // One row per result, in writing order; the last from before the result was kept.
    const QList<QVariant> results = {KeyWriteResult::columnValue(KeyWriteResult::Written),
                                     KeyWriteResult::columnValue(KeyWriteResult::SlotWriteFailed),
                                     KeyWriteResult::columnValue(KeyWriteResult::WrittenAndVerified),
                                     KeyWriteResult::columnValue(KeyWriteResult::VerifyFailed), QVariant()};
    // All five rows share one KAYITTARIH, and the expected words follow the order of insertion.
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
    // COUTSAAT is stored on the time-only day yet shows just hour and minute, "11:40", in all five
    // rows.
    EXPECT_EQ(Shown(log, "COUTSAAT"), QStringList(5, "11:40"));
}

} // namespace
