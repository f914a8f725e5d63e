#include "RecordOperations.h"

#include "AbortOperation.h"
#include "ErrorText.h"
#include "InputFailure.h"
#include "MessageService.h"
#include "RelatedRecordError.h"
#include "SqlError.h"
#include "TDDSet.h"
#include "TVelmoraDB.h"

#include <algorithm>

namespace {

bool IsEditing(const TDDSet& dataSet) {
    return dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert;
}

SqlConnection& ConnectionOf(TDDSet& dataSet) {
    if (!dataSet.Connection())
        throw SqlError(QStringLiteral("%1: veri kümesinin bağlantısı yok").arg(dataSet.objectName()));
    return *dataSet.Connection();
}

// Fields a copy leaves to the dataset: identities, automatic numbers and a first field that
// is a record number.
bool KeepsOwnValue(const TDDFieldDef& field, int index) {
    const QString name = field.name.toUpper();
    return name == QStringLiteral("ID") || name.contains(QStringLiteral("OTOID")) ||
           field.kind == FieldKind::AutoInc || (index == 0 && name.contains(QStringLiteral("ID")));
}

constexpr int CloneFieldLimit = 256;

void RollbackQuietly(SqlConnection& connection) {
    try {
        connection.rollback();
    } catch (const SqlError&) {
        // the server has ended the transaction itself
    }
}

} // namespace

RecordOperations::RecordOperations(TDDSet& list, MessageService& messages)
    : m_list(list), m_messages(messages) {}

bool RecordOperations::NewRecord() {
    if (!m_list.eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        return false;
    m_list.Insert();
    return true;
}

bool RecordOperations::EditRecord() {
    if (m_list.IsEmpty() || !m_list.eAllowedUpdateKinds.testFlag(UpdateKind::Modify))
        return false;
    m_list.Edit();
    return true;
}

void RecordOperations::CheckMandatoryFields(const QStringList& fields) const {
    for (const QString& name : fields) {
        const int field = m_list.FieldIndex(name);
        if (field >= 0 && m_list.FieldValue(field).isNull())
            throw InputFailure(
                name + m_messages.translated(QStringLiteral(
                           " Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu Alanı Doldurunuz")),
                name);
    }
}

bool RecordOperations::Save(const QStringList& mandatoryFields) {
    CheckMandatoryFields(mandatoryFields);
    const bool detailPending = m_recordDetail && IsEditing(*m_recordDetail);
    if (!IsEditing(m_list) && !detailPending)
        return true;
    return PostInTransaction();
}

bool RecordOperations::PostInTransaction() {
    SqlConnection& connection = ConnectionOf(m_list);
    const TDDSet::PendingEdit master = m_list.SavePendingEdit();
    connection.beginTransaction();
    const auto fail = [&](const QString& prefix, const std::exception& error) {
        const QString text = ErrorText(error);
        RollbackQuietly(connection);
        m_list.RestorePendingEdit(master);
        if (!dynamic_cast<const AbortOperation*>(&error)) // a refused change ends without a word
            m_messages.ShowMessageDialog(prefix + text);
        return false;
    };
    try {
        m_list.Post();
    } catch (const std::exception& error) {
        return fail(QStringLiteral("Kayıt yapılamadı : "), error);
    }
    try {
        if (m_recordDetail)
            m_recordDetail->Post();
    } catch (const std::exception& error) {
        return fail(QStringLiteral("Detay kaydı yapılamadı : "), error);
    }
    try {
        connection.commit();
    } catch (const std::exception& error) {
        return fail(QStringLiteral("Kayıt yapılamadı : "), error);
    }
    return true;
}

void RecordOperations::Cancel() {
    if (m_recordDetail)
        m_recordDetail->Cancel();
    m_list.Cancel();
}

void RecordOperations::Clone() {
    if (m_list.IsEmpty() || !m_list.eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        return;
    QList<QVariant> values;
    for (int i = 0; i < qMin(m_list.FieldCount(), CloneFieldLimit); ++i)
        values << m_list.FieldValue(i);
    m_list.Insert();
    for (int i = 0; i < values.size(); ++i) {
        if (!values[i].isNull() && !KeepsOwnValue(m_list.FieldDef(i), i))
            m_list.SetFieldValue(i, values[i]);
    }
}

void RecordOperations::AppendCopy() {
    if (m_list.IsEmpty() || !m_list.eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        return;
    QList<QVariant> values;
    for (int i = 0; i < qMin(m_list.FieldCount(), CloneFieldLimit); ++i)
        values << m_list.FieldValue(i);
    m_list.Append();
    for (int i = 0; i < values.size(); ++i) {
        const bool numbered = i == 0 && !m_list.FieldValue(0).isNull();
        if (!values[i].isNull() && m_list.FieldDef(i).kind != FieldKind::AutoInc && !numbered)
            m_list.SetFieldValue(i, values[i]);
    }
}

bool RecordOperations::DeleteRows(QList<int> rows) {
    if (rows.isEmpty() || !m_list.eAllowedUpdateKinds.testFlag(UpdateKind::Delete))
        return false;
    const QString question =
        QString::number(rows.size()) + QLatin1Char(' ') +
        m_messages.translated(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
    if (!m_messages.AskYesNoCancel(question))
        return false;
    // From the last row up, so that the indices of the rows still to go stay valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    DeleteInTransaction(rows);
    return true;
}

void RecordOperations::DeleteInTransaction(const QList<int>& rows) {
    SqlConnection& connection = ConnectionOf(m_list);
    connection.beginTransaction();
    try {
        for (int row : rows) {
            m_list.MoveTo(row);
            m_list.Delete();
        }
        connection.commit();
    } catch (const SqlError& error) {
        RollbackQuietly(connection);
        RaiseDeleteFailure(error);
    } catch (...) {
        RollbackQuietly(connection);
        m_list.Requery();
        throw;
    }
}

// The rows the list has dropped are in the database again: the list is read afresh, then
// the user learns why.
void RecordOperations::RaiseDeleteFailure(const SqlError& error) {
    SqlConnection& connection = ConnectionOf(m_list);
    QString message = error.text();
    if (RelatedRecordError::Matches(connection, error)) {
        const auto value = [this](const QString& column) {
            const int field = m_list.FieldIndex(column);
            return field >= 0 ? m_list.FieldValue(field) : QVariant();
        };
        const QString table =
            RelatedRecordError::ReferringTable(connection, error, m_list.TableNameFind(), value);
        message = m_messages.translated(RelatedRecordError::Prefix()) + table;
    }
    m_list.Requery();
    throw InputFailure(message);
}

QString RecordOperations::CurrentKey() const {
    if (m_list.IsEmpty() || m_list.FieldCount() == 0)
        return QString();
    return TDDField::DisplayText(m_list.FieldDef(0).kind, m_list.FieldValue(0));
}
