/*
 * Computes where the automatic record page puts each field's label and editor. Arrange counts the
 * fields not tagged SkipTag and uses that count to centre the block vertically. It then walks the
 * fields, placing a label and then an editor at a running left and top, and moves right by
 * ColumnStep. It wraps to a new row once left passes RowBreak, and a NewRowTag field forces a
 * break first. EditorFor picks a lookup combo, a check box or a plain edit.
 */
#include "RecordPageLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int StartLeft = 15;
constexpr int MinimumTop = 15;
constexpr int PageHeight = 400;
constexpr double HeightPerField = 12.5;
// Equals 370, so the columns start at 15 and 385. A third would start at 755, which passes
// RowBreak, so each row holds two fields.
constexpr int ColumnStep = RecordPageLayout::LabelWidth + 260;
constexpr int RowBreak = 500;
constexpr int RowStep = 25;

// The first row's top: the block of fields centred in the page (halves to even), kept off its edge.
int FirstTop(int fieldCount) {
    // With 10 shown fields, (400 - 125) / 2 = 137.5, which rounds to 138. With 30 fields, the
    // result of 12.5 rounds to 12 and is raised to 15.
    const double centred = std::nearbyint((PageHeight - fieldCount * HeightPerField) / 2);
    return std::max(MinimumTop, int(centred));
}

RecordPageLayout::EditorKind EditorFor(const RecordPageLayout::Field& field) {
    if (field.lookup)
        return RecordPageLayout::EditorKind::LookupCombo;
    if (field.kind == FieldKind::Boolean)
        return RecordPageLayout::EditorKind::CheckBox;
    return RecordPageLayout::EditorKind::Edit;
}

} // namespace

QList<RecordPageLayout::Placement> RecordPageLayout::Arrange(const QList<Field>& fields) {
    if (fields.size() < MinimumFieldCount)
        return {};
    const auto shown =
        std::count_if(fields.begin(), fields.end(), [](const Field& f) { return f.tag != SkipTag; });
    int top = FirstTop(int(shown));
    int left = StartLeft;
    QList<Placement> placements;
    for (const Field& field : fields) {
        if (field.tag == SkipTag)
            continue;
        if (field.tag == NewRowTag) {
            // Left is 15 at the start of a row, so a break there only adds 10. In mid-row it adds
            // 35, which moves to the next row and leaves a gap.
            top += left <= 100 ? 10 : 35;
            left = StartLeft;
        }
        Placement placement;
        placement.fieldName = field.name;
        placement.labelText = field.label + QLatin1Char(' ');
        // The label and the check box sit 3 pixels lower than the edit boxes.
        placement.label = QRect(left, top + 3, LabelWidth, RowHeight);
        placement.editor = EditorFor(field);
        const int editorLeft = left + LabelWidth;
        switch (placement.editor) {
        case EditorKind::CheckBox:
            placement.editorRect = QRect(editorLeft, top + 3, CheckBoxWidth, RowHeight);
            break;
        case EditorKind::LookupCombo:
        case EditorKind::Edit:
            placement.editorRect = QRect(editorLeft, top, EditorWidth, RowHeight);
            break;
        }
        placements << placement;
        left += ColumnStep;
        if (left > RowBreak) {
            top += RowStep;
            left = StartLeft;
        }
    }
    return placements;
}
