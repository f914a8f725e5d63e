#include "FieldEditorBinding.h"

#include "AbortOperation.h"
#include "FieldEditText.h"
#include "MessageService.h"
#include "TDDSet.h"

#include <QCheckBox>
#include <QLineEdit>

FieldEditorBinding::FieldEditorBinding(TDDSet& dataSet, const QString& fieldName, QLineEdit& edit,
                                       MessageService& messages)
    : QObject(&edit), m_dataSet(dataSet), m_fieldName(fieldName), m_edit(&edit), m_messages(messages) {
    connect(&edit, &QLineEdit::editingFinished, this, [this] {
        if (m_edit->isModified())
            Store();
    });
    Connect();
}

FieldEditorBinding::FieldEditorBinding(TDDSet& dataSet, const QString& fieldName, QCheckBox& box,
                                       MessageService& messages)
    : QObject(&box), m_dataSet(dataSet), m_fieldName(fieldName), m_box(&box), m_messages(messages) {
    connect(&box, &QCheckBox::toggled, this, [this] {
        if (!m_refreshing)
            Store();
    });
    Connect();
}

void FieldEditorBinding::Connect() {
    connect(&m_dataSet, &TDDSet::currentRowChanged, this, &FieldEditorBinding::Refresh);
    connect(&m_dataSet, &TDDSet::rowChanged, this, [this](int row) {
        if (row == m_dataSet.CurrentRow())
            Refresh();
    });
    connect(&m_dataSet, &TDDSet::rowInserted, this, &FieldEditorBinding::Refresh);
    connect(&m_dataSet, &TDDSet::opened, this, &FieldEditorBinding::Refresh);
    Refresh();
}

int FieldEditorBinding::Field() const {
    return m_dataSet.FieldIndex(m_fieldName);
}

void FieldEditorBinding::Refresh() {
    const int field = Field();
    const QVariant value = field >= 0 ? m_dataSet.FieldValue(field) : QVariant();
    m_refreshing = true;
    if (m_edit) {
        m_edit->setText(field >= 0 ? FieldEditText::Format(m_dataSet.FieldDef(field).kind, value)
                                   : QString());
        m_edit->setModified(false);
    } else {
        m_box->setChecked(value.toInt() != 0);
    }
    m_refreshing = false;
}

bool FieldEditorBinding::Store() {
    const int field = Field();
    if (field < 0 || !m_dataSet.Active() || m_dataSet.IsEmpty())
        return true;
    if (m_box) {
        Write(m_box->isChecked() ? 1 : 0);
        return true;
    }
    const FieldKind kind = m_dataSet.FieldDef(field).kind;
    const auto value = FieldEditText::Parse(kind, m_edit->text());
    if (!value) {
        m_messages.ShowError(FieldEditText::InvalidText(kind, m_edit->text()));
        m_edit->setFocus();
        return false;
    }
    Write(*value);
    m_edit->setModified(false);
    return true;
}

void FieldEditorBinding::Write(const QVariant& value) {
    try {
        if (m_dataSet.State() == DataSetState::Browse)
            m_dataSet.Edit();
        m_dataSet.SetFieldValue(Field(), value);
    } catch (const AbortOperation&) {
        Refresh(); // a read-only list keeps its value
    }
}
