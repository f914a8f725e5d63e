#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MessageService;
class TDDSet;

// The record operations of a standard form over its list dataset and, when the form has
// one, the record-detail dataset: new, edit, save, cancel, clone, delete and the check of
// the mandatory fields. The pages call them and only decide which page shows next.
class RecordOperations {
public:
    RecordOperations(TDDSet& list, MessageService& messages);

    void SetRecordDetail(TDDSet* recordDetail) { recordDetail_ = recordDetail; }
    TDDSet* RecordDetail() const { return recordDetail_; }
    TDDSet& List() const { return list_; }

    // "&Ekle": a new row, unless the dataset refuses new rows; true when one was inserted.
    bool NewRecord();
    // "&Yenile": the current row into edit state; false when the list is empty or refuses changes.
    bool EditRecord();
    // Raises the message of the first mandatory field of the list dataset that is empty.
    void CheckMandatoryFields(const QStringList& fields) const;
    // Posts the list row and then the record-detail row, in one transaction, so that detail
    // rows never refer to a master that is not stored. A failure is shown ("Kayıt yapılamadı : "
    // or "Detay kaydı yapılamadı : "), undone in the database and leaves both rows as they
    // were, to be corrected and saved again; then false.
    bool Save(const QStringList& mandatoryFields);
    // A new list row is stored before its first detail row (its mandatory fields checked; a
    // missing one raises its message), then edited on; false when posting failed (shown as by Save).
    bool StoreNewMaster(const QStringList& mandatoryFields);
    // Drops the changes of the record-detail row, then of the list row.
    void Cancel();
    // A new row with the values of the current one, apart from its numbers and identities.
    void Clone();
    // A detail row's copy appended: every value but automatic numbers and a first field the
    // dataset has numbered itself (so links to the master are copied).
    void AppendCopy();
    // Asks, then deletes the rows (indices of the list dataset) in one transaction; false when
    // the user said no. A refusal because of related rows raises a message naming their table;
    // any other failure raises the database's message. After a failure the list is read again.
    bool DeleteRows(QList<int> rows);

    // The key of the current row: its first field as text; empty when the list is empty.
    QString CurrentKey() const;
    // True when the dataset holds a new row with a value entered, or a row being edited whose
    // values changed.
    static bool HasChanges(const TDDSet& dataSet);

private:
    bool PostInTransaction();
    void DeleteInTransaction(const QList<int>& rows);
    [[noreturn]] void RaiseDeleteFailure(const class SqlError& error);

    TDDSet& list_;
    MessageService& messages_;
    TDDSet* recordDetail_ = nullptr;
};
