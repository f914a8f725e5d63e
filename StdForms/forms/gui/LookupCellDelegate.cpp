/*
 * Edits lookup columns of a ListGridModel in a LookupComboBox filled from the dataset's lookup
 * choices, and hands every other cell to MaskedCellDelegate. createEditor fills the box,
 * setEditorData shows the row's current key, and setModelData writes the chosen key back through
 * the model's EditRole. The one-shot dropDownNext_ flag is set by DropDownNext before an edit
 * starts and is cleared by the next createEditor call, whichever kind of editor that call makes.
 */
#include "LookupCellDelegate.h"

#include "ListGridModel.h"
#include "LookupComboBox.h"

#include <QTimer>

namespace {
const ListGridModel* GridModel(const QModelIndex& index) {
    return qobject_cast<const ListGridModel*>(index.model());
}
} // namespace

QWidget* LookupCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const ListGridModel* model = GridModel(index);
    // The flag is cleared here too, so a request meant for a lookup cell cannot carry over to a
    // later one.
    if (!model || !model->LookupOf(index.column())) {
        dropDownNext_ = false;
        return MaskedCellDelegate::createEditor(parent, option, index);
    }
    auto* combo = new LookupComboBox(parent);
    const int field = model->FieldOf(index.column());
    combo->SetChoices(model->dataSet().LookupChoices(field), model->dataSet().FieldDef(field).kind);
    auto* self = const_cast<LookupCellDelegate*>(this);
    // A result picked from the list (or Del) goes to the row at once.
    connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
    connect(combo, &LookupComboBox::cleared, self, [self, combo] { emit self->commitData(combo); });
    if (dropDownNext_) {
        dropDownNext_ = false;
        // This waits for the event loop so the list opens after the view has placed and shown the
        // editor.
        QTimer::singleShot(0, combo, &QComboBox::showPopup);
    }
    return combo;
}

void LookupCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<LookupComboBox*>(editor);
    const ListGridModel* model = GridModel(index);
    if (!combo || !model) {
        MaskedCellDelegate::setEditorData(editor, index);
        return;
    }
    combo->ShowKey(model->dataSet().LookupKey(index.row(), model->FieldOf(index.column())));
}

void LookupCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    auto* combo = qobject_cast<LookupComboBox*>(editor);
    if (!combo) {
        MaskedCellDelegate::setModelData(editor, model, index);
        return;
    }
    // An empty box over an empty cell changes nothing (the row is not put into edit state).
    if (combo->Key().isEmpty() && index.data(Qt::EditRole).isNull())
        return;
    model->setData(index, combo->Key(), Qt::EditRole);
}
