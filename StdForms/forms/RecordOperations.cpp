/*
 * Carries out the record commands of a standard form on its list dataset and, if one is set, its
 * record-detail dataset. New, edit, clone and delete first check the list's allowed update kinds
 * and do nothing when refused. Save and StoreNewMaster both go through PostInTransaction, which
 * posts the list row and then the detail row under one transaction. On any failure it rolls back,
 * restores the list's pending edit and shows the error unless it is an AbortOperation. Deletion
 * removes the chosen rows, last index first, in one transaction; a database error rereads the list
 * and throws InputFailure, naming the referring table when a foreign key refused it.
 */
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

// Edit and Insert both mean the row holds changes that have not been posted.
bool IsEditing(const TDDSet& dataSet) {
    return dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert;
}

// Throws SqlError carrying the dataset's object name, so the transaction methods stop before any
// begin, post or delete.
SqlConnection& ConnectionOf(TDDSet& dataSet) {
    if (!dataSet.Connection())
        throw SqlError(QStringLiteral("%1: veri kümesinin bağlantısı yok").arg(dataSet.objectName()));
    return *dataSet.Connection();
}

// Fields a copy leaves to the dataset: identities, automatic numbers and a first field that
// is a record number.
bool KeepsOwnValue(const TDDFieldDef& field, int index) {
    // Upper-cased, so "id" and "Id" match as well. The last clause catches a first field with ID
    // anywhere in its name, such as KAYITID.
    const QString name = field.name.toUpper();
    return field.fieldClass != FieldClass::Data || name == QStringLiteral("ID") ||
           name.contains(QStringLiteral("OTOID")) || field.kind == FieldKind::AutoInc ||
           (index == 0 && name.contains(QStringLiteral("ID")));
}

// Clone and AppendCopy copy at most this many fields; later fields keep what Insert or Append gave
// them.
constexpr int CloneFieldLimit = 256;

// A first field the dataset numbers itself when a row is inserted.
bool IsRecordNumber(const TDDFieldDef& field) {
    // Integer kind and a name ending in ID, in any letter case.
    return field.kind == FieldKind::Integer && field.name.toUpper().endsWith(QStringLiteral("ID"));
}

// A failing rollback is swallowed so that the error that caused it is the one reported.
void RollbackQuietly(SqlConnection& connection) {
    try {
        connection.rollback();
    } catch (const SqlError&) {
        // the server has ended the transaction itself
    }
}

} // namespace

RecordOperations::RecordOperations(TDDSet& list, MessageService& messages)
    : list_(list), messages_(messages) {}

bool RecordOperations::NewRecord() {
    // Refused when the dataset does not allow inserts; the dataset is left untouched.
    if (!list_.eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        return false;
    list_.Insert();
    return true;
}

bool RecordOperations::EditRecord() {
    if (list_.IsEmpty() || !list_.eAllowedUpdateKinds.testFlag(UpdateKind::Modify))
        return false;
    list_.Edit();
    return true;
}

void RecordOperations::CheckMandatoryFields(const QStringList& fields) const {
    for (const QString& name : fields) {
        const int field = list_.FieldIndex(name);
        // Names the dataset lacks are skipped. The first null field throws, carrying the field
        // name as well as the message.
        if (field >= 0 && list_.FieldValue(field).isNull())
            throw InputFailure(
                name + messages_.translated(QStringLiteral(
                           " Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu Alanı Doldurunuz")),
                name);
    }
}

bool RecordOperations::Save(const QStringList& mandatoryFields) {
    // The check runs before the test for pending changes, so it raises even when nothing is being
    // edited.
    CheckMandatoryFields(mandatoryFields);
    // A detail row in edit alone is enough to save, even while the list row is browsed.
    const bool detailPending = recordDetail_ && IsEditing(*recordDetail_);
    if (!IsEditing(list_) && !detailPending)
        return true;
    return PostInTransaction();
}

bool RecordOperations::PostInTransaction() {
    SqlConnection& connection = ConnectionOf(list_);
    // Taken before the transaction starts, so a failed post can put the list row back into the
    // edit it was in.
    const TDDSet::PendingEdit master = list_.SavePendingEdit();
    connection.beginTransaction();
    // Shared by the three steps. The rollback comes before the restore, and an AbortOperation
    // returns false without a dialog.
    const auto fail = [&](const QString& prefix, const std::exception& error) {
        const QString text = ErrorText(error);
        RollbackQuietly(connection);
        list_.RestorePendingEdit(master);
        if (!dynamic_cast<const AbortOperation*>(&error)) // a refused change ends without a word
            messages_.ShowMessageDialog(prefix + text);
        return false;
    };
    try {
        list_.Post();
    } catch (const std::exception& error) {
        return fail(QStringLiteral("Kayıt yapılamadı : "), error);
    }
    // Posted after the list row, inside the same transaction, so the detail row refers to a master
    // that is already posted.
    try {
        if (recordDetail_)
            recordDetail_->Post();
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

bool RecordOperations::StoreNewMaster(const QStringList& mandatoryFields) {
    // A row that is not being inserted counts as already stored and returns true.
    if (list_.State() != DataSetState::Insert)
        return true;
    CheckMandatoryFields(mandatoryFields);
    if (!PostInTransaction())
        return false;
    // Back into edit after posting, so the stored master can still be changed while detail rows
    // are added.
    list_.Edit();
    return true;
}

void RecordOperations::Cancel() {
    // Detail first, then the list row.
    if (recordDetail_)
        recordDetail_->Cancel();
    list_.Cancel();
}

void RecordOperations::Clone() {
    if (list_.IsEmpty() || !list_.eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        return;
    QList<QVariant> values;
    // Values are read before Insert, because Insert leaves the current row.
    for (int i = 0; i < qMin(list_.FieldCount(), CloneFieldLimit); ++i)
        values << list_.FieldValue(i);
    list_.Insert();
    for (int i = 0; i < values.size(); ++i) {
        // Null values and the fields KeepsOwnValue picks are skipped, so the new row keeps its own
        // numbers.
        if (!values[i].isNull() && !KeepsOwnValue(list_.FieldDef(i), i))
            list_.SetFieldValue(i, values[i]);
    }
}

void RecordOperations::AppendCopy() {
    if (list_.IsEmpty() || !list_.eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        return;
    QList<QVariant> values;
    for (int i = 0; i < qMin(list_.FieldCount(), CloneFieldLimit); ++i)
        values << list_.FieldValue(i);
    list_.Append();
    for (int i = 0; i < values.size(); ++i) {
        // After Append, a non-null first field was filled in by the dataset, so the copy leaves it
        // alone.
        const bool numbered = i == 0 && !list_.FieldValue(0).isNull();
        // Unlike Clone, names containing ID are copied, which keeps links to the master; only
        // non-data fields, AutoInc fields and a numbered first field are skipped.
        if (!values[i].isNull() && list_.IsDataField(i) && list_.FieldDef(i).kind != FieldKind::AutoInc &&
            !numbered)
            list_.SetFieldValue(i, values[i]);
    }
}

bool RecordOperations::DeleteRows(QList<int> rows) {
    if (rows.isEmpty() || !list_.eAllowedUpdateKinds.testFlag(UpdateKind::Delete))
        return false;
    const QString question =
        QString::number(rows.size()) + QLatin1Char(' ') +
        messages_.translated(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
    if (!messages_.AskYesNoCancel(question))
        return false;
    // From the last row up, so that the indices of the rows still to go stay valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Sorted descending and then deduplicated, so {3, 7, 3} becomes {7, 3} and no row is deleted
    // twice.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    DeleteInTransaction(rows);
    return true;
}

void RecordOperations::DeleteInTransaction(const QList<int>& rows) {
    SqlConnection& connection = ConnectionOf(list_);
    connection.beginTransaction();
    try {
        for (int row : rows) {
            // Each index is made current and then deleted; going highest first keeps the lower
            // indices pointing at the same rows.
            list_.MoveTo(row);
            list_.Delete();
        }
        connection.commit();
    } catch (const SqlError& error) {
        RollbackQuietly(connection);
        RaiseDeleteFailure(error);
    } catch (...) {
        RollbackQuietly(connection);
        list_.Requery();
        throw;
    }
}

// The rows the list has dropped are in the database again: the list is read afresh, then
// the user learns why.
void RecordOperations::RaiseDeleteFailure(const SqlError& error) {
    SqlConnection& connection = ConnectionOf(list_);
    QString message = error.text();
    if (RelatedRecordError::Matches(connection, error)) {
        // Gives ReferringTable the current row's value of a column, or a null QVariant when the
        // list has no such column.
        const auto value = [this](const QString& column) {
            const int field = list_.FieldIndex(column);
            return field >= 0 ? list_.FieldValue(field) : QVariant();
        };
        const QString table =
            RelatedRecordError::ReferringTable(connection, error, list_.TableNameFind(), value);
        // The translated prefix followed by the table name; the name is empty when it cannot be
        // found.
        message = messages_.translated(RelatedRecordError::Prefix()) + table;
    }
    // The reread comes after the lookup, because the lookup reads the current row's field values
    // through the lambda.
    list_.Requery();
    throw InputFailure(message);
}

QString RecordOperations::CurrentKey() const {
    // Empty for an empty list or a dataset with no fields.
    if (list_.IsEmpty() || list_.FieldCount() == 0)
        return QString();
    return TDDField::DisplayText(list_.FieldDef(0).kind, list_.FieldValue(0));
}

bool RecordOperations::HasChanges(const TDDSet& dataSet) {
    // Any non-null field counts, except a first field that IsRecordNumber matches.
    if (dataSet.State() == DataSetState::Insert) {
        // A new row holds only its record number until someone enters a value.
        for (int field = 0; field < dataSet.FieldCount(); ++field)
            if (!dataSet.FieldValue(field).isNull() && !(field == 0 && IsRecordNumber(dataSet.FieldDef(0))))
                return true;
        return false;
    }
    if (dataSet.State() != DataSetState::Edit)
        return false;
    // In Edit, any field whose value differs from its old value counts.
    for (int field = 0; field < dataSet.FieldCount(); ++field)
        if (dataSet.FieldValue(field) != dataSet.FieldOldValue(field))
            return true;
    return false;
}
