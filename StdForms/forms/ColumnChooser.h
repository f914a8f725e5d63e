#pragma once
// The columns of the list grid after the user chose them in the column chooser: the
// grid's width shared out among them, each keeping its caption from the design or
// taking its field's label when new.
#include "DesignColumn.h"

#include <QList>
#include <QStringList>

class ColumnChooser {
public:
    static QList<DesignColumn> Share(const QStringList& chosenFields, const QList<DesignColumn>& designed,
                                     int gridWidth);
};
