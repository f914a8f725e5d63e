/*
 * Ties one field of a dataset to either a line edit or a check box; the constructor used decides
 * which of edit_ and box_ is set. The binding is a child of its widget. A new current row, a
 * change to the current row, an inserted row or an opening redraws the widget through Refresh,
 * while editingFinished or toggled writes back through Store.
 */
#include "FieldEditorBinding.h"

#include "AbortOperation.h"
#include "FieldEditText.h"
#include "MessageService.h"
#include "TDDSet.h"

#include <QCheckBox>
#include <QLineEdit>

FieldEditorBinding::FieldEditorBinding(TDDSet& dataSet, const QString& fieldName, QLineEdit& edit,
                                       MessageService& messages)
    : QObject(&edit), dataSet_(dataSet), fieldName_(fieldName), edit_(&edit), messages_(messages) {
    connect(&edit, &QLineEdit::editingFinished, this, &FieldEditorBinding::StorePending);
    Connect();
}

FieldEditorBinding::FieldEditorBinding(TDDSet& dataSet, const QString& fieldName, QCheckBox& box,
                                       MessageService& messages)
    : QObject(&box), dataSet_(dataSet), fieldName_(fieldName), box_(&box), messages_(messages) {
    // Refresh sets the box, which toggles it too; the flag keeps that from writing the shown value
    // back into the row.
    connect(&box, &QCheckBox::toggled, this, [this] {
        if (!refreshing_)
            Store();
    });
    Connect();
}

void FieldEditorBinding::Connect() {
    connect(&dataSet_, &TDDSet::currentRowChanged, this, &FieldEditorBinding::Refresh);
    connect(&dataSet_, &TDDSet::rowChanged, this, [this](int row) {
        if (row == dataSet_.CurrentRow())
            Refresh();
    });
    connect(&dataSet_, &TDDSet::rowInserted, this, &FieldEditorBinding::Refresh);
    connect(&dataSet_, &TDDSet::opened, this, &FieldEditorBinding::Refresh);
    Refresh();
}

int FieldEditorBinding::Field() const {
    return dataSet_.FieldIndex(fieldName_);
}

void FieldEditorBinding::Refresh() {
    const int field = Field();
    const QVariant value = field >= 0 ? dataSet_.FieldValue(field) : QVariant();
    refreshing_ = true;
    if (edit_) {
        edit_->setText(field >= 0 ? FieldEditText::Format(dataSet_.FieldDef(field).kind, value) : QString());
        // Clearing the modified flag means StorePending writes nothing until the user types again.
        edit_->setModified(false);
    } else {
        box_->setChecked(value.toInt() != 0);
    }
    refreshing_ = false;
}

bool FieldEditorBinding::Store() {
    const int field = Field();
    // Having nothing to write into counts as success, so a caller does not stop on it.
    if (field < 0 || !dataSet_.Active() || dataSet_.IsEmpty())
        return true;
    if (box_) {
        Write(box_->isChecked() ? 1 : 0);
        return true;
    }
    const FieldKind kind = dataSet_.FieldDef(field).kind;
    const auto value = FieldEditText::Parse(kind, edit_->text());
    if (!value) {
        messages_.ShowError(FieldEditText::InvalidText(kind, edit_->text()));
        edit_->setFocus();
        // Returns before any write, leaving the row untouched.
        return false;
    }
    Write(*value);
    edit_->setModified(false);
    return true;
}

bool FieldEditorBinding::StorePending() {
    return !edit_ || !edit_->isModified() || Store();
}

void FieldEditorBinding::Write(const QVariant& value) {
    try {
        // A row in browse state is put into edit first; a row in any other state is written as it
        // is.
        if (dataSet_.State() == DataSetState::Browse)
            dataSet_.Edit();
        dataSet_.SetFieldValue(Field(), value);
    } catch (const AbortOperation&) {
        Refresh(); // a read-only list keeps its value
    }
}
