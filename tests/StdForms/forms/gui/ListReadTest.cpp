// A read of the list that fails or that the clerk stops leaves the list as it was: its rows,
// its count, its statement, its sort and its extra filter.
#include "FormBed.h"
#include "ListFilterRow.h"
#include "ListGridModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(ListRead, AStoppedOrFailedReadLeavesTheListAsItWas) {
    FormBed bed(0);
    // A million rows, so that sorting them takes a while on either engine.
    bed.Exec(
        LoginTestBed::OnServer()
            ? QStringLiteral("CREATE VIEW SAYILAR AS SELECT g AS SIRA, 'S' || g AS ADI FROM "
                             "generate_series(1, 1000000) g")
            : QStringLiteral("CREATE VIEW SAYILAR AS WITH RECURSIVE N(SIRA) AS (SELECT 1 UNION ALL SELECT "
                             "SIRA + 1 FROM N WHERE SIRA < 1000000) SELECT SIRA, 'S' || SIRA AS ADI FROM N"));
    FDeneme form(bed.context, QStringLiteral("SAYILAR"));
    form.show();
    form.FilterRow().Box(QStringLiteral("ADI"))->setText(QStringLiteral("%"));
    form.btnFilitrele->click();
    const auto counted = [&form] {
        return QTest::qWaitFor([&form] { return !form.LCount->text().isEmpty(); }, 60000);
    };
    ASSERT_TRUE(counted());
    const QString label = form.LCount->text();
    EXPECT_EQ(label, QStringLiteral("Toplam : 1.000.000 Kayıt"));
    const QString statement = form.tDBG().CommandText();
    const int adi = form.GridModel().ColumnOf(QStringLiteral("ADI"));
    const auto listAsItWas = [&](const char* what) {
        EXPECT_EQ(form.tDBG().CommandText(), statement) << what;
        ASSERT_TRUE(counted()) << what;
        EXPECT_EQ(form.LCount->text(), label) << what;
        EXPECT_EQ(form.GridModel().rowCount(), 1000000) << what;
        EXPECT_EQ(form.GridModel().index(0, adi).data().toString(), QStringLiteral("S1")) << what;
    };

    // "İptal" while the list is being sorted.
    int stops = 1;
    form.tDBG().ReadProgress = [&stops](qint64) { return stops-- <= 0; };
    emit form.DBG->horizontalHeader()->sectionClicked(adi);
    EXPECT_LT(stops, 1) << "the sort was not stopped";
    EXPECT_TRUE(form.GridModel().SortField().isEmpty()) << "a sort that never happened";
    listAsItWas("sort stopped");

    // An extra filter the database refuses.
    bed.messages.answerText(QStringLiteral("xyz bad sql"));
    form.SBEkFilitre->click();
    EXPECT_TRUE(form.State().ExtraFilter.isEmpty());
    EXPECT_FALSE(form.EkFilitre->isVisibleTo(&form));
    listAsItWas("extra filter refused");
}

} // namespace
