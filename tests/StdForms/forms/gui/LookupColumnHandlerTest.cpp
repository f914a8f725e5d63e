// Lookup columns of the data grids on each engine, offscreen: a result chosen in the cell's
// combo box sets the row's key and is saved, Del clears the key, and entering a lookup column
// drops its list down while a list row is being changed, or in the record-detail grid's
// automatic column while its cell is empty.
#include "FormBed.h"
#include "ListGridModel.h"
#include "LookupComboBox.h"
#include "RecordPage.h"
#include "StdRecordSide.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct LookupListBed : LookupFormBed {
    TDDSet recordDetail; // outlives the form that shows it
    FDeneme form{context};

    LookupListBed() : LookupFormBed(3) {
        WriteDesign("[Alanlar]\nSIRA=Sıra,40\nADI=Adı,80\nKATADI=Kat,80\n");
        form.tDBG().LookupFields << FloorName();
        form.tDBG().eNotSetNumFZero = true; // a cleared key is saved empty, not as floor 0
    }
    QModelIndex Cell(QTableView& grid, int row, const char* field) {
        const auto* model = qobject_cast<ListGridModel*>(grid.model());
        return model->index(row, model->ColumnOf(QString::fromLatin1(field)));
    }
    static LookupComboBox* Editor(QTableView& grid, const QModelIndex& cell) {
        QApplication::processEvents(); // a list dropped down opens once the editor is shown
        return qobject_cast<LookupComboBox*>(grid.indexWidget(cell));
    }
};
} // namespace

TEST(LookupColumnHandler, ComboSetsTheKeyAndDelClearsIt) {
    LookupListBed bed;
    bed.form.show();
    QTableView& grid = *bed.form.DBG;
    const QModelIndex first = bed.Cell(grid, 0, "KATADI");
    grid.setCurrentIndex(first);
    grid.edit(first);
    LookupComboBox* combo = LookupListBed::Editor(grid, first);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(LookupFormBed::Items(*combo), bed.FloorNames());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Birinci"));
    LookupFormBed::Choose(*combo, QStringLiteral("Zemin"));
    EXPECT_EQ(first.data().toString(), QStringLiteral("Zemin"));
    grid.setCurrentIndex(bed.Cell(grid, 1, "KATADI")); // the row is saved when it is left
    EXPECT_EQ(bed.FloorOf(1).toInt(), 0);

    // Del on a lookup cell with a value clears the key; on another column it does not.
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_TRUE(bed.Cell(grid, 1, "KATADI").data().toString().isEmpty());
    grid.setCurrentIndex(bed.Cell(grid, 2, "ADI"));
    EXPECT_TRUE(bed.FloorOf(2).isNull());
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_FALSE(bed.Cell(grid, 2, "ADI").data().toString().isEmpty());
}

// A key cleared with Del is stored empty, though it is a number whose name holds no "ID"
// (other empty numbers of the row become 0).
TEST(LookupColumnHandler, ClearedKeyIsStoredEmpty) {
    LookupListBed bed;
    bed.form.tDBG().eNotSetNumFZero = false;
    bed.form.show();
    QTableView& grid = *bed.form.DBG;
    grid.setFocus();
    grid.setCurrentIndex(bed.Cell(grid, 0, "KATADI"));
    ASSERT_EQ(bed.FloorOf(1).toInt(), 1);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Down); // the row is saved when it is left
    EXPECT_TRUE(bed.FloorOf(1).isNull());
    EXPECT_EQ(bed.form.tDBG().State(), DataSetState::Browse);
}

TEST(LookupColumnHandler, ListDropsALookupDownWhenEnteredWhileARowIsChanged) {
    LookupListBed bed;
    bed.form.show();
    QTableView& grid = *bed.form.DBG;
    grid.setCurrentIndex(bed.Cell(grid, 0, "ADI"));
    grid.setCurrentIndex(bed.Cell(grid, 0, "KATADI"));
    EXPECT_EQ(LookupListBed::Editor(grid, bed.Cell(grid, 0, "KATADI")), nullptr); // not being changed

    grid.setCurrentIndex(bed.Cell(grid, 1, "ADI"));
    bed.form.tDBG().Edit();
    grid.setCurrentIndex(bed.Cell(grid, 1, "KATADI"));
    LookupComboBox* combo = LookupListBed::Editor(grid, bed.Cell(grid, 1, "KATADI"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
}

TEST(LookupColumnHandler, RecordDetailOpensItsAutomaticColumnWhenItIsEmpty) {
    LookupListBed bed;
    bed.sdm->DB().exec(QStringLiteral("UPDATE DENEME SET KAT=NULL WHERE SIRA=2"));
    bed.WriteDesign("[Alanlar]\nSIRA=Sıra,40\n[Record Form Detay Alanlar]\nSIRA=Sıra,40\nKATADI=Kat,80\n"
                    "ADI=Adı,80\n");
    TDDSet& recordDetail = bed.recordDetail;
    bed.OverDeneme(recordDetail);
    recordDetail.LookupFields << LookupFormBed::FloorName();
    StdRecordSide& side = bed.form.RecordSide();
    new QLineEdit(side.Record().Panel3); // a record page of the form's own
    side.SetRecordDetail(&recordDetail);
    bed.form.show();
    EXPECT_EQ(bed.form.State().EditButtonColumn, QStringLiteral("SIRA"));
    EXPECT_EQ(bed.form.State().AutoOpenColumn, QStringLiteral("KATADI"));
    side.EditRec();
    QTableView& grid = *side.Record().RDBD;
    ASSERT_TRUE(recordDetail.Active());

    for (const int row : {0, 1}) {
        grid.setCurrentIndex(bed.Cell(grid, row, "ADI"));
        grid.setCurrentIndex(bed.Cell(grid, row, "KATADI"));
        LookupComboBox* combo = LookupListBed::Editor(grid, bed.Cell(grid, row, "KATADI"));
        if (row == 0) {
            EXPECT_EQ(combo, nullptr); // it has a value
            continue;
        }
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(combo->currentIndex(), -1);
    }
}
