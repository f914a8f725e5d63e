#pragma once
// A framework dataset as the records of a text layout: its current row for the header
// fields, or all its rows from the first (through the dataset's window) for the detail line.
// The dataset's own current row is left where it was.
#include "LayoutRecords.h"

class TDDSet;

class DataSetRecords : public LayoutRecords {
public:
    explicit DataSetRecords(TDDSet& dataSet);

    std::optional<LayoutValue> Field(const QString& name) override;
    std::optional<LayoutValue> FieldAt(int index) override;
    bool First() override;
    bool Next() override;

private:
    TDDSet& dataSet_;
    int row_;
    qint64 count_ = -1;
};
