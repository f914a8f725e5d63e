#include "ListFilterRow.h"

#include "Clock.h"
#include "ListGridModel.h"
#include "TDDSet.h"
#include "TypedDate.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace {
constexpr int kDateBox = 99; // a box of a date column, stepped by day with Up and Down
const char* const kTagProperty = "tag";
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Each box has a thin frame of its own, so that boxes side by side do not run into one strip.
const QString kBoxStyle = QStringLiteral("QLineEdit { border: 1px solid #A8A8A8; }");
const QString kIgnoredBoxStyle = QStringLiteral("QLineEdit { border: 2px solid red; }");

QString SearchHint(const QString& fieldName) {
    return QStringLiteral("Aramak istediğiniz bilgiyi yazarak Enter a basınız. ") + fieldName;
}
} // namespace

ListFilterRow::ListFilterRow(QTableView& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setObjectName(QStringLiteral("PFilter"));
    setFixedHeight(30);
    SBSil = new QToolButton(this);
    SBSil->setObjectName(QStringLiteral("SBSil"));
    SBSil->setText(QStringLiteral("X"));
    SBSil->setToolTip(QStringLiteral("Filitreleri Kaldırıp Tüm Kayıtları Gösterir"));
    SBSil->setGeometry(0, 5, 12, 22);
    // The grid's cells start right of the button even while the list is empty (no row numbers);
    // the boxes go by the cells, so they leave the button free.
    grid.verticalHeader()->setMinimumWidth(SBSil->width());
    // A box brought into view is scrolled to by pixels, so that its whole column shows.
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* header = grid.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ListFilterRow::Place);
    connect(header, &QHeaderView::sectionMoved, this, &ListFilterRow::Place);
    connect(header, &QHeaderView::geometriesChanged, this, &ListFilterRow::Place);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &ListFilterRow::Place);
}

QColor ListFilterRow::BoxColour() {
    return QColor(0xFC, 0xFD, 0xC8);
}

QColor ListFilterRow::MissingFieldColour() {
    return QColor(0xFF, 0x80, 0x80);
}

void ListFilterRow::Rebuild(const ListGridModel& model, const QString& dateField, QDate today) {
    for (const QPointer<QLineEdit>& box : std::as_const(boxes_))
        delete box.data();
    delete picker_.data();
    boxes_.clear();
    kinds_.clear();
    for (int column = 0; column < model.columnCount(); ++column) {
        QLineEdit* box = MakeBox(model, column);
        boxes_ << box;
        if (!dateField.isEmpty() && box->isEnabled() &&
            model.FieldNameOf(column).compare(dateField, Qt::CaseInsensitive) == 0)
            AddDatePicker(box, today);
    }
    Place();
    OrderTabs();
}

// Tab goes through the boxes from left to right (a date picker in place of its box), then to
// the grid under them.
void ListFilterRow::OrderTabs() {
    QWidget* previous = nullptr;
    for (const QPointer<QLineEdit>& box : std::as_const(boxes_)) {
        if (!box || !box->isEnabled())
            continue;
        QWidget* stop = StopOf(box);
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    if (previous)
        QWidget::setTabOrder(previous, &grid_);
}

// A box the date picker lies over is reached through the picker.
QWidget* ListFilterRow::StopOf(QLineEdit* box) const {
    if (box == pickerBox_ && picker_ && picker_->isVisibleTo(this))
        return picker_;
    return box;
}

void ListFilterRow::ShowDatePicker(bool shown) {
    if (!picker_ || !pickerBox_)
        return;
    picker_->setVisible(shown);
    // The box under a picker is covered; it takes the focus only while the picker is away.
    pickerBox_->setFocusPolicy(shown ? Qt::NoFocus : Qt::StrongFocus);
    OrderTabs();
}

// The column of a box that takes the focus is scrolled into view, so that what is typed shows.
void ListFilterRow::ShowColumnOf(QWidget* box) {
    const int column =
        int(boxes_.indexOf(qobject_cast<QLineEdit*>(box == picker_ ? pickerBox_.data() : box)));
    if (column < 0)
        return;
    const QHeaderView* header = grid_.horizontalHeader();
    QScrollBar* bar = grid_.horizontalScrollBar();
    const int left = header->sectionPosition(column);
    const int right = left + header->sectionSize(column);
    const int width = grid_.viewport()->width();
    if (left < bar->value())
        bar->setValue(left);
    else if (right > bar->value() + width)
        bar->setValue(qMin(left, right - width));
}

QLineEdit* ListFilterRow::MakeBox(const ListGridModel& model, int column) {
    auto* box = new QLineEdit(this);
    const QString fieldName = model.FieldNameOf(column);
    box->setObjectName(fieldName);
    box->setFrame(false);
    box->setStyleSheet(kBoxStyle);
    box->installEventFilter(this);
    const int field = model.FieldOf(column);
    QPalette palette = box->palette();
    if (field < 0) {
        // The design names a field the list does not have.
        box->setEnabled(false);
        palette.setColor(QPalette::Base, MissingFieldColour());
    } else {
        const FieldKind kind = model.dataSet().FieldDef(field).kind;
        kinds_.insert(box, kind);
        palette.setColor(QPalette::Base, BoxColour());
        box->setToolTip(SearchHint(fieldName));
        if (kind == FieldKind::DateTime && model.Columns()[column].width > 55)
            box->setProperty(kTagProperty, kDateBox);
        connect(box, &QLineEdit::returnPressed, this, &ListFilterRow::filterRequested);
    }
    box->setPalette(palette);
    box->show();
    return box;
}

void ListFilterRow::AddDatePicker(QLineEdit* box, QDate today) {
    box->setText(today.toString(kDateFormat));
    pickerBox_ = box;
    picker_ = new QDateEdit(today, this);
    picker_->setObjectName(QStringLiteral("dtp") + box->objectName());
    picker_->setCalendarPopup(true);
    picker_->setDisplayFormat(kDateFormat);
    picker_->installEventFilter(this);
    box->setFocusPolicy(Qt::NoFocus); // covered by the picker
    connect(picker_, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (pickerBox_)
            pickerBox_->setText(date.toString(kDateFormat));
    });
    // A day picked from the calendar filters the list at once.
    connect(picker_->calendarWidget(), &QCalendarWidget::clicked, this, &ListFilterRow::filterRequested);
    picker_->show();
}

void ListFilterRow::Place() {
    const QHeaderView* header = grid_.horizontalHeader();
    // Each box stands over its column: the columns start where the grid's cells do, after
    // its frame and row numbers.
    const int origin = mapFromGlobal(grid_.viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (int column = 0; column < boxes_.size(); ++column) {
        QLineEdit* box = boxes_[column];
        if (!box)
            continue;
        // A column scrolled partly out of sight keeps the part of its box right of the button.
        const int left = origin + header->sectionViewportPosition(column);
        const int start = qMax(left, SBSil->geometry().right() + 1);
        const int width = left + header->sectionSize(column) + 1 - start;
        box->setGeometry(start, 5, qMax(width, 0), 22);
        box->setVisible(!header->isSectionHidden(column) && width > 0);
    }
    if (picker_ && pickerBox_)
        picker_->setGeometry(pickerBox_->geometry());
}

void ListFilterRow::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    emit clearRequested();
}

void ListFilterRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

QList<ListFilterBox> ListFilterRow::Boxes() const {
    QList<ListFilterBox> boxes;
    for (const QPointer<QLineEdit>& box : boxes_)
        if (box && box->isEnabled() && !box->text().isEmpty())
            boxes << ListFilterBox{box->objectName(), kinds_.value(box.data()), box->text()};
    return boxes;
}

QLineEdit* ListFilterRow::Box(const QString& fieldName) const {
    for (const QPointer<QLineEdit>& box : boxes_)
        if (box && box->objectName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

void ListFilterRow::Clear() {
    for (const QPointer<QLineEdit>& box : std::as_const(boxes_))
        if (box)
            box->clear();
}

QString ListFilterRow::IgnoredHint() {
    return QStringLiteral("Bu değer bu sütunda aranamaz; liste bu kutuya göre süzülmedi.");
}

void ListFilterRow::MarkIgnored(const QStringList& fieldNames) {
    for (const QPointer<QLineEdit>& box : std::as_const(boxes_)) {
        if (!box || !box->isEnabled())
            continue;
        const bool ignored = fieldNames.contains(box->objectName(), Qt::CaseInsensitive);
        box->setStyleSheet(ignored ? kIgnoredBoxStyle : kBoxStyle);
        box->setToolTip(ignored ? IgnoredHint() : SearchHint(box->objectName()));
    }
}

bool ListFilterRow::StepDay(QLineEdit* box, int key) {
    if (box->property(kTagProperty).toInt() != kDateBox || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    QDate day = TypedDate::Day(box->text());
    day = day.isValid() ? day.addDays(key == Qt::Key_Up ? -1 : 1) : Clock::current().today();
    box->setText(day.toString(kDateFormat));
    return true;
}

bool ListFilterRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType())
        ShowColumnOf(static_cast<QWidget*>(watched));
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (auto* box = qobject_cast<QLineEdit*>(watched))
        return StepDay(box, key);
    if (watched == picker_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit filterRequested();
        return true;
    }
    // The picker steps by day too, whichever part of the date the cursor is in.
    if (watched == picker_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        picker_->setDate(picker_->date().addDays(key == Qt::Key_Up ? -1 : 1));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
