#pragma once

#include "DataSetTypes.h"

#include <QList>
#include <QRect>
#include <QString>

// Where the automatic record page puts a label and an editor for each field: two fields to
// a row, the block centred in a page of about 400 pixels, a new row before a field marked
// for one. A field marked to be left out gets nothing.
class RecordPageLayout {
public:
    // Field tags the descendant sets: no editor, and an editor that starts a new row.
    static constexpr int SkipTag = 99;
    static constexpr int NewRowTag = 98;
    // Datasets with this many fields or fewer get no automatic record page.
    static constexpr int MinimumFieldCount = 5;

    enum class EditorKind { Edit, CheckBox, LookupCombo };

    struct Field {
        QString name;
        QString label; // the display label
        FieldKind kind = FieldKind::String;
        int tag = 0;
        bool lookup = false;
    };

    struct Placement {
        QString fieldName;
        QString labelText;
        QRect label;
        EditorKind editor = EditorKind::Edit;
        QRect editorRect;
    };

    // The placements in field order; empty when the page has too few fields for a layout.
    static QList<Placement> Arrange(const QList<Field>& fields);

    static constexpr int LabelWidth = 110;
    static constexpr int EditorWidth = 250;
    static constexpr int CheckBoxWidth = 100;
    static constexpr int RowHeight = 21;
};
