/*
 * Binds one record-page LookupComboBox to a lookup field of the list dataset, in both directions.
 * The dataset's signals refill the choices when the list opens, and redraw the shown result when
 * the current row, that row's data or an inserted row changes. The combo's activated and cleared
 * signals go to Write, which sets the key fields. The field is found by name on every call, so a
 * reopened dataset with its fields in other positions still resolves.
 */
#include "LookupComboBinding.h"

#include "AbortOperation.h"
#include "ErrorText.h"
#include "LookupComboBox.h"
#include "MessageService.h"
#include "TDDSet.h"

LookupComboBinding::LookupComboBinding(TDDSet& dataSet, const QString& fieldName, LookupComboBox& combo,
                                       MessageService& messages)
    : QObject(&combo), dataSet_(dataSet), fieldName_(fieldName), combo_(combo), messages_(messages) {
    connect(&combo, &QComboBox::activated, this, [this] { Write(combo_.Key()); });
    connect(&combo, &LookupComboBox::cleared, this, [this] { Write({}); });
    connect(&dataSet, &TDDSet::currentRowChanged, this, &LookupComboBinding::Refresh);
    connect(&dataSet, &TDDSet::rowChanged, this, [this](int row) {
        if (row == dataSet_.CurrentRow())
            Refresh();
    });
    connect(&dataSet, &TDDSet::rowInserted, this, &LookupComboBinding::Refresh);
    connect(&dataSet, &TDDSet::opened, this, [this] {
        FillChoices();
        Refresh();
    });
    FillChoices();
    Refresh();
}

int LookupComboBinding::Field() const {
    return dataSet_.FieldIndex(fieldName_);
}

void LookupComboBinding::FillChoices() {
    const int field = Field();
    if (field >= 0)
        combo_.SetChoices(dataSet_.LookupChoices(field), dataSet_.FieldDef(field).kind);
}

void LookupComboBinding::Refresh() {
    const int field = Field();
    combo_.ShowKey(field >= 0 ? dataSet_.LookupKey(dataSet_.CurrentRow(), field) : QVariantList());
}

void LookupComboBinding::Write(const QVariantList& key) {
    const int field = Field();
    if (field < 0 || !dataSet_.Active() || dataSet_.IsEmpty())
        return;
    try {
        // Only Browse is switched to edit state; a row that is already being inserted or edited
        // takes the key as it is.
        if (dataSet_.State() == DataSetState::Browse)
            dataSet_.Edit();
        dataSet_.SetLookupKey(field, key);
    } catch (const AbortOperation&) {
        Refresh(); // a read-only list keeps its value
    } catch (const std::exception& error) {
        messages_.ShowError(ErrorText(error));
        Refresh();
    }
}
