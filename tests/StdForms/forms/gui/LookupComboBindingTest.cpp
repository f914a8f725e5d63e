// The lookup box of the automatic record page on each engine, offscreen: it lists the lookup's
// results and shows the row's, a result chosen sets the key and is saved, Del empties the key,
// and Up drops the closed list down.
#include "FormBed.h"
#include "LookupComboBox.h"
#include "RecordPage.h"
#include "StdRecordSide.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(LookupComboBinding, RecordPageBoxSetsAndClearsTheKey) {
    LookupFormBed bed(3);
    FDeneme form(bed.context);
    form.tDBG().LookupFields << LookupFormBed::FloorName();
    form.tDBG().eNotSetNumFZero = true; // a cleared key is saved empty, not as floor 0
    form.RecordSide().SetAutomaticRecordPage(true);
    form.show();
    form.EditRec->click();
    ASSERT_EQ(form.CurrentPage(), StdForm::RecordPage);
    auto* combo = form.TSR->findChild<LookupComboBox*>(QStringLiteral("edKATADI"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->width(), 250);
    EXPECT_EQ(LookupFormBed::Items(*combo), bed.FloorNames());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Birinci"));

    LookupFormBed::Choose(*combo, QStringLiteral("Zemin"));
    form.RecordSide().Record().BtnKaydet->click();
    EXPECT_EQ(bed.FloorOf(1).toInt(), 0);

    form.EditRec->click();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Zemin"));
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->currentIndex(), -1);
    form.RecordSide().Record().BtnKaydet->click();
    EXPECT_TRUE(bed.FloorOf(1).isNull());
    QTest::keyClick(combo, Qt::Key_Delete); // nothing left to clear: the row is not changed
    EXPECT_EQ(form.tDBG().State(), DataSetState::Browse);

    form.EditRec->click();
    form.activateWindow();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), -1); // the key stays as it was
}
