#pragma once
// The list output layout a standard list makes for itself (Tsr/<name>.Lst) when it has
// none: three header lines, the list title, then a caption line, a dash line and the
// detail line with one slot per grid column.
#include "DataSetTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ListOutputColumn {
    QString fieldName;
    FieldKind kind = FieldKind::String;
    QString title;
    int pixelWidth = 64;
};

class ListOutputLayout {
public:
    // turkish: numeric slots are marked ">" for Turkish users and "|" for the others.
    static QStringList Lines(const QList<ListOutputColumn>& columns, const QString& listTitle, bool turkish);
};
