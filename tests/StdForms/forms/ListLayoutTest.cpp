// The list output layout a list makes for itself and the column widths the column
// chooser gives out.
#include "ColumnChooser.h"
#include "ListOutputLayout.h"

#include <gtest/gtest.h>

// Lines gives nine lines for these three columns. The first is empty. The next three header lines
// are each padded to 105 characters. The title is on the fifth line, the captions on the seventh,
// dashes under them on the eighth, and the field slots on the ninth.
TEST(ListOutputLayout, SlotsFollowTheGridColumns) {
    const QList<ListOutputColumn> columns = {
        {QStringLiteral("ODANO"), FieldKind::Integer, QStringLiteral("Oda"), 80},
        {QStringLiteral("TARIH"), FieldKind::DateTime, QStringLiteral("Tarih"), 40},
        {QStringLiteral("ADI"), FieldKind::String, QStringLiteral("Misafir Adı Soyadı"), 64}};
    const QStringList lines =
        ListOutputLayout::Lines(columns, QStringLiteral("ODA ANAHTARLARI LİSTESİ"), true);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].isEmpty());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(lines[i].size(), 105) << i;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" Velmora ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Date  : [BUGUN   ]")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" [UNVAN1 ")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("] User  : [PYETKILI]")));
    EXPECT_EQ(lines[4], QStringLiteral(" ODA ANAHTARLARI LİSTESİ"));
    // Captions are cut to the slot width. "Misafir Adı Soyadı" fits its 8-character slot only as
    // "Misafir ", while Oda and Tarih each get 10 characters plus a separating space.
    EXPECT_EQ(lines[6], QStringLiteral(" Oda        Tarih      Misafir "));
    EXPECT_EQ(lines[7], QStringLiteral(" ---------- ---------- --------"));
    // Slot widths match the caption widths above them: "[>ODANO  ]" and "[TARIH   ]" are 10
    // characters and "[ADI   ]" is 8.
    EXPECT_EQ(lines[8], QStringLiteral("{[>ODANO  ] [TARIH   ] [ADI   ]}"));
    // With the last argument false, the first slot opens with "[|" instead of "[>". Only that
    // prefix is compared here.
    EXPECT_EQ(ListOutputLayout::Lines(columns, QString(), false)[8].left(9), QStringLiteral("{[|ODANO "));
}

TEST(ColumnChooser, GridWidthIsSharedAndCaptionsKept) {
    const QList<DesignColumn> designed = {{QStringLiteral("ODANO"), QStringLiteral("Oda"), 50},
                                          {QStringLiteral("ESKI"), QStringLiteral("Eski"), 70}};
    // ODANO keeps its designed caption "Oda". SAYISI and YENI are not designed, so they take their
    // field name as caption. ESKI is not requested and is dropped. The widths come out as 187, 187
    // and 181, which sum to 555 of the 600 given.
    EXPECT_EQ(ColumnChooser::Share(
                  {QStringLiteral("ODANO"), QStringLiteral("SAYISI"), QStringLiteral("YENI")}, designed, 600),
              (QList<DesignColumn>{{QStringLiteral("ODANO"), QStringLiteral("Oda"), 187},
                                   {QStringLiteral("SAYISI"), QStringLiteral("SAYISI"), 187},
                                   {QStringLiteral("YENI"), QStringLiteral("YENI"), 181}}));
    // An empty field list gives no columns, even when designed columns exist.
    EXPECT_TRUE(ColumnChooser::Share({}, designed, 600).isEmpty());
}
