// Where the automatic record page puts its labels and editors.
#include "RecordPageLayout.h"

#include <gtest/gtest.h>

namespace {

using Field = RecordPageLayout::Field;

QList<Field> Fields(int count, int tag = 0) {
    QList<Field> fields;
    for (int i = 0; i < count; ++i)
        fields << Field{QStringLiteral("ALAN%1").arg(i), QStringLiteral("Alan %1").arg(i), FieldKind::String,
                        tag};
    return fields;
}

} // namespace

TEST(RecordPageLayout, FourFieldsOrFewerGetNoPage) {
    EXPECT_TRUE(RecordPageLayout::Arrange(Fields(4)).isEmpty());
    EXPECT_EQ(RecordPageLayout::Arrange(Fields(5)).size(), 5);
}

// Two fields to a row: label at 15 and 385, editor 110 to the right of its label, rows 25 apart.
TEST(RecordPageLayout, TwoFieldsShareARow) {
    const auto placements = RecordPageLayout::Arrange(Fields(6)); // (400 - 6 * 12.5) / 2 = 162.5 -> 162
    ASSERT_EQ(placements.size(), 6);
    const QList<QPoint> labels = {{15, 165}, {385, 165}, {15, 190}, {385, 190}, {15, 215}, {385, 215}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(placements[i].label.topLeft(), labels[i]) << i;
        EXPECT_EQ(placements[i].editorRect.topLeft(), labels[i] + QPoint(110, -3)) << i;
        EXPECT_EQ(placements[i].labelText, QStringLiteral("Alan %1 ").arg(i));
    }
}

// The first top: halves go to the even number, and it never comes closer than 15 to the edge.
TEST(RecordPageLayout, FirstRowIsCentredByTheNumberOfShownFields) {
    const struct {
        int shown;
        int skipped;
        int top;
    } cases[] = {{5, 0, 169}, {2, 3, 188}, {6, 1, 162}, {30, 0, 15}};
    for (const auto& c : cases) {
        QList<Field> fields = Fields(c.shown) + Fields(c.skipped, RecordPageLayout::SkipTag);
        const auto placements = RecordPageLayout::Arrange(fields);
        ASSERT_EQ(placements.size(), c.shown);
        EXPECT_EQ(placements.first().label.top(), c.top + 3)
            << c.shown << " shown, " << c.skipped << " skipped";
    }
}

TEST(RecordPageLayout, NewRowTagAndEditorKinds) {
    QList<Field> fields = Fields(5);
    fields[2].tag = RecordPageLayout::NewRowTag; // at the start of a row: 10 lower
    fields[3].tag = RecordPageLayout::NewRowTag; // in the middle of a row: 35 lower
    fields[3].kind = FieldKind::Boolean;
    fields[4].lookup = true;
    const auto placements = RecordPageLayout::Arrange(fields);
    const int top = 169 + 25; // the third field is on the second row
    EXPECT_EQ(placements[2].label.topLeft(), QPoint(15, top + 10 + 3));
    EXPECT_EQ(placements[3].label.topLeft(), QPoint(15, top + 10 + 35 + 3));
    EXPECT_EQ(placements[3].editor, RecordPageLayout::EditorKind::CheckBox);
    EXPECT_EQ(placements[3].editorRect, QRect(125, top + 45 + 3, 100, RecordPageLayout::RowHeight));
    EXPECT_EQ(placements[4].editor, RecordPageLayout::EditorKind::LookupCombo);
    EXPECT_EQ(placements[4].editorRect.topLeft(), QPoint(385 + 110, top + 45));
    EXPECT_EQ(placements[0].editor, RecordPageLayout::EditorKind::Edit);
}
