// The keys of the standard list form's list page beyond those of every standard form.
#include "TFStdAdo.h"

#include "ListFilterRow.h"
#include "ListGridModel.h"
#include "ListPopupMenu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Enter in the search box searches, in the filter row it filters.
bool TFStdAdo::KeepsEnter(QWidget* focus) const {
    return focus == EAra || filterRow_->isAncestorOf(focus);
}

void TFStdAdo::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F12 && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        Guard([this] { popup_->StartCalculator(); });
        return;
    }
    StdForm::keyPressEvent(event);
}

bool TFStdAdo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EAra && event->type() == QEvent::KeyPress && tDBG().Active() &&
        SearchBoxKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return StdForm::eventFilter(watched, event);
}

// Home, End, Up and Down in the search box move through the list.
bool TFStdAdo::SearchBoxKey(int key) {
    if (key != Qt::Key_End && key != Qt::Key_Home && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const int row = DBG->currentIndex().row();
    const int last = model_->rowCount() - 1;
    const int target = key == Qt::Key_Home  ? 0
                       : key == Qt::Key_End ? last
                       : key == Qt::Key_Up  ? qMax(0, row - 1)
                                            : qMin(last, row + 1);
    if (target >= 0)
        DBG->setCurrentIndex(model_->index(target, qMax(0, DBG->currentIndex().column())));
    return true;
}

// Enter in the list grid moves to the next column; at the last column a grid that takes
// input gets a new row, if the user may add rows.
bool TFStdAdo::ListViewEnter() {
    const QModelIndex current = DBG->currentIndex();
    const int columns = model_->columnCount();
    if (current.isValid() && current.column() + 1 < columns) {
        DBG->setCurrentIndex(model_->index(current.row(), current.column() + 1));
    } else if (model_->Editable() && CommandEnabled(StdCommand::New) && tDBG().Active() &&
               tDBG().objectName() != QStringLiteral("tHESAPISL")) {
        Guard([this] {
            tDBG().Append();
            DBG->setCurrentIndex(model_->index(tDBG().CurrentRow(), 0));
        });
    } else if (current.isValid()) {
        DBG->setCurrentIndex(model_->index(current.row(), 0));
    }
    Guard([this] { RecordNoShow(); });
    return true;
}
