#pragma once
// The model of a standard list grid: one row per row of the list dataset (read in
// blocks as the view asks for more), one column per column of the form design,
// row colours, the sorted column's colour, the titles' look, display formats per field,
// true/false fields in words and the date mask of their editors. Editing goes through the dataset and only
// while the form allows it.
#include "DesignColumn.h"
#include "TDDSet.h"
#include "TDDSetModel.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <functional>

class ListGridModel : public TDDSetModel {
    Q_OBJECT
public:
    explicit ListGridModel(TDDSet& dataSet, QObject* parent = nullptr);

    // The columns shown; a column whose field the dataset lacks shows empty cells.
    void SetColumns(const QList<DesignColumn>& columns);
    const QList<DesignColumn>& Columns() const { return columns_; }
    // The field behind a column; -1 when the dataset lacks it.
    int FieldOf(int column) const;
    QString FieldNameOf(int column) const;
    // The column that shows a field (its name in any case); -1 when none does.
    int ColumnOf(const QString& fieldName) const;
    // The lookup field behind a column; nullptr for a data field or none.
    const TDDLookupField* LookupOf(int column) const;
    // Empties the key fields of a lookup cell that shows a value; false when there is
    // nothing to clear or the row may not be changed.
    bool ClearLookup(const QModelIndex& index);

    void SetEditable(bool editable) { editable_ = editable; }
    bool Editable() const { return editable_; }
    // The field of the sorted column (painted in the sort colour); empty: none.
    void SetSortField(const QString& fieldName);
    const QString& SortField() const { return sortField_; }
    // A date-time field shown in a format of its own ("HH:mm").
    void SetDisplayFormat(const QString& fieldName, const QString& format);
    // A field whose stored codes are shown as words ("3" as "Yazıldı ve doğrulandı").
    using ValueText = std::function<QString(const QVariant& value)>;
    void SetValueText(const QString& fieldName, ValueText text);
    // What output needs of a column to show it as the list does: the format of a date-time
    // field (empty: none) and the words of a coded one (empty: none).
    QString DisplayFormatOf(const QString& fieldName) const { return formats_.value(fieldName.toUpper()); }
    ValueText ValueTextOf(const QString& fieldName) const { return valueTexts_.value(fieldName.toUpper()); }

    // The look of the column titles: their background and font, in white letters.
    void SetTitleStyle(const QColor& background, const QFont& font);
    // The colour of the rows with an even record number.
    void SetEvenRowColour(const QColor& colour) { evenRowColour_ = colour; }
    // The input mask of a cell's editor (empty: a plain editor); a masked cell takes the
    // masked text as its value.
    static constexpr int EditMaskRole = Qt::UserRole + 1;

    // A true/false field shows "Evet" or "Hayır" unless its words are set above.
    static QVariant BooleanText(const QVariant& value);
    static QColor EvenRowColour();
    static QColor SortColour();
    static QColor ListTitleColour();
    // Lookup columns: their cells' colour and their titles' letters.
    static QColor LookupColour();
    static QColor LookupTitleTextColour();

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QModelIndex FieldIndex(const QModelIndex& index) const;
    void ResolveFields();

    QList<DesignColumn> columns_;
    QList<int> fields_;
    QHash<QString, QString> formats_;      // upper-case field name -> format
    QHash<QString, ValueText> valueTexts_; // upper-case field name -> text of a value
    QString sortField_;
    bool editable_ = false;
    QColor evenRowColour_ = EvenRowColour();
    QColor titleBackground_ = ListTitleColour();
    QFont titleFont_;
};
