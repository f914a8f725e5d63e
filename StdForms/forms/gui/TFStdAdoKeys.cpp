// The keys of the standard form's list page.
#include "TFStdAdo.h"

#include "ListFilterRow.h"
#include "ListGridModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void TFStdAdo::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier)
        return; // swallowed, so that no row goes by accident
    if (event->key() == Qt::Key_Escape) {
        if (CurrentPage() == 0 || m_state.OpenMode != 0)
            close();
        else
            ShowPage(0);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter moves on like Tab, as a desk clerk expects (a dialog would close), except in
        // the search box and the filter row, where it searches or filters.
        QWidget* focus = focusWidget();
        if (focus != EAra && !m_filterRow->isAncestorOf(focus))
            focusNextChild();
        return;
    }
    TFormML::keyPressEvent(event);
}

bool TFStdAdo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return TFormML::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == DBG) { // while a cell is edited its keys go to the editor
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return GridEnter();
        if (key->key() == Qt::Key_End || key->key() == Qt::Key_Home) {
            Guard([this, key] {
                key->key() == Qt::Key_End ? m_list.Last() : m_list.First();
                DBG->setCurrentIndex(
                    m_model->index(m_list.CurrentRow(), qMax(0, DBG->currentIndex().column())));
            });
            return true;
        }
    }
    if (watched == EAra && m_list.Active()) {
        switch (key->key()) {
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int row = DBG->currentIndex().row();
            const int last = m_model->rowCount() - 1;
            const int target = key->key() == Qt::Key_Home  ? 0
                               : key->key() == Qt::Key_End ? last
                               : key->key() == Qt::Key_Up  ? qMax(0, row - 1)
                                                           : qMin(last, row + 1);
            if (target >= 0)
                DBG->setCurrentIndex(m_model->index(target, qMax(0, DBG->currentIndex().column())));
            return true;
        }
        default:
            break;
        }
    }
    return TFormML::eventFilter(watched, event);
}

// Enter in the list grid moves to the next column; at the last column a grid that takes
// input gets a new row, if the user may add rows.
bool TFStdAdo::GridEnter() {
    const QModelIndex current = DBG->currentIndex();
    const int columns = m_model->columnCount();
    if (current.isValid() && current.column() + 1 < columns) {
        DBG->setCurrentIndex(m_model->index(current.row(), current.column() + 1));
    } else if (m_model->Editable() && NewRec->isEnabled() && m_list.Active() &&
               m_list.objectName() != QStringLiteral("tHESAPISL")) {
        Guard([this] {
            m_list.Append();
            DBG->setCurrentIndex(m_model->index(m_list.CurrentRow(), 0));
        });
    } else if (current.isValid()) {
        DBG->setCurrentIndex(m_model->index(current.row(), 0));
    }
    Guard([this] { RecordNoShow(); });
    return true;
}
