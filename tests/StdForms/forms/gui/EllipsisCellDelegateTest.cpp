// The ellipsis button of the record-detail grid's "Edit Buton Kolonu", offscreen: a click on
// it reaches the form with the column and the row; a click elsewhere in the cell does not.
#include "EllipsisCellDelegate.h"
#include "FormBed.h"
#include "ListGridModel.h"
#include "RecordPage.h"
#include "StdRecordSide.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Records every press that reaches the form as "field:row", so the test can check which clicks
// arrived and in what order.
class FChoosing : public FDeneme {
public:
    using FDeneme::FDeneme;
    QStringList pressed;

protected:
    void RDBDEditButtonClick(const QString& fieldName, int row) override {
        pressed << fieldName + QLatin1Char(':') + QString::number(row);
    }
};
} // namespace

TEST(EllipsisCellDelegate, ButtonOfTheEditButtonColumnReachesTheForm) {
    FormBed bed(3);
    // The design names the record-detail column "adi" in lower case as the edit button column, and
    // the delegate is expected to report it as the field ADI.
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\n[Record Form Detay Alanlar]\nSIRA=Sıra,60\nADI=Adı,80\n"
                    "[Record Form Detay Parametreleri]\nEdit Buton Kolonu=adi\n");
    TDDSet recordDetail;
    bed.OverDeneme(recordDetail);
    FChoosing form(bed.context);
    StdRecordSide& side = form.RecordSide();
    // A widget on Panel3 gives the form a record page of its own.
    new QLineEdit(side.Record().Panel3);
    side.SetRecordDetail(&recordDetail);
    form.show();
    side.EditRec();
    QTableView& grid = *side.Record().RDBD;
    const ListGridModel& model = *side.Record().RecordDetailModel();
    EXPECT_EQ(side.Record().RecordDetailDelegate().ButtonField(), QStringLiteral("ADI"));

    // Clicks either the centre of the button rectangle the delegate computes for the cell, or a
    // point 3 pixels inside the cell's top-left corner, away from the button.
    const auto click = [&](int row, const char* field, bool onButton) {
        const QRect cell = grid.visualRect(model.index(row, model.ColumnOf(QString::fromLatin1(field))));
        const QPoint at =
            onButton ? EllipsisCellDelegate::ButtonRect(cell).center() : cell.topLeft() + QPoint(3, 3);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    };
    // Only this click, on ADI's button in row 2, should be recorded; the click beside the button
    // and the one on SIRA, which has no button, add nothing.
    click(2, "ADI", true);
    click(1, "ADI", false);
    click(1, "SIRA", true);
    EXPECT_EQ(form.pressed, QStringList{QStringLiteral("ADI:2")});
}
