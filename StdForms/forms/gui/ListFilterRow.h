#pragma once
// The filter row above a standard list grid: one box per grid column, kept over its
// column as columns are resized or scrolled. What the boxes hold goes to the list
// statement as ListFilterBox values; Enter in a box asks for the list to be filtered.
#include "ListQuery.h"

#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class ListGridModel;
class QLineEdit;
class QTableView;
class QToolButton;

class ListFilterRow : public QWidget {
    Q_OBJECT
public:
    ListFilterRow(QTableView& grid, QWidget* parent = nullptr);

    // Makes one box per column of the model. dateField: the date filter's field, whose
    // box gets a date picker and today's date (empty: no date filter).
    void Rebuild(const ListGridModel& model, const QString& dateField, QDate today);
    QList<ListFilterBox> Boxes() const;
    // The box of a field; nullptr when there is none.
    QLineEdit* Box(const QString& fieldName) const;
    QDateEdit* DatePicker() const { return picker_; }
    // Shows or hides the date picker over its box (the date filter switched on or off).
    void ShowDatePicker(bool shown);
    void Clear();
    // Marks the boxes of these fields as not taken by the list (a red frame and a hint);
    // the others lose the mark.
    void MarkIgnored(const QStringList& fieldNames);
    static QString IgnoredHint();

    QToolButton* SBSil;

    static QColor BoxColour();
    static QColor MissingFieldColour();

signals:
    void filterRequested();
    // A double click on the row itself, outside its boxes: the filters are to be removed.
    void clearRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* MakeBox(const ListGridModel& model, int column);
    void AddDatePicker(QLineEdit* box, QDate today);
    void Place();
    bool StepDay(QLineEdit* box, int key);
    void OrderTabs();
    QWidget* StopOf(QLineEdit* box) const;
    void ShowColumnOf(QWidget* box);

    QTableView& grid_;
    QList<QPointer<QLineEdit>> boxes_;
    QHash<QLineEdit*, FieldKind> kinds_;
    QPointer<QDateEdit> picker_;
    QPointer<QLineEdit> pickerBox_;
};
