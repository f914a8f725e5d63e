// The framework dataset's changing of rows: insert, change, delete, and the
// built-in behaviour around them (numbering, zero-filling, branch, LOG rows).
#include "TDDSet.h"

#include "AbortOperation.h"
#include "Clock.h"
#include "ErrorText.h"
#include "FilterConditions.h"
#include "MessageService.h"
#include "RecordChangeLog.h"
#include "SqlConnection.h"
#include "SqlCounters.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TVelmoraDB.h"
#include "TableColumnsCache.h"

#include <QSqlRecord>

// --- entering and leaving edit states ------------------------------------------------------

void TDDSet::RequireBrowse(const char* operation) const {
    // Throws SqlError while a background read runs, and then when the dataset is closed. It does
    // not check for Browse state: callers decide for themselves what to do with a row that is
    // being edited.
    RefuseWhileReading();
    if (!Active())
        throw SqlError(QStringLiteral("%1: kapalı veri kümesinde %2 yapılamaz")
                           .arg(objectName(), QLatin1String(operation)));
}

// Moving away from a row being edited posts it first, as the platform dataset does.
void TDDSet::CheckBrowseMode() {
    // If Post throws here, the caller's own operation never starts, and the row stays in Edit or
    // Insert.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Post();
}

// The new row goes after the last row. BeforeInsert can still throw AbortOperation before any row
// is added.
void TDDSet::Append() {
    RequireBrowse("Append");
    CheckBrowseMode();
    DoBeforeInsert();
    StartInsert(int(rows_.size()));
}

void TDDSet::Insert() {
    RequireBrowse("Insert");
    CheckBrowseMode();
    DoBeforeInsert();
    // On an empty dataset current_ is -1, so the new row goes in at 0.
    StartInsert(qMax(0, current_));
}

void TDDSet::DoBeforeInsert() {
    // A dataset that forbids inserts aborts before the user's BeforeInsert handler runs.
    if (!eAllowedUpdateKinds.testFlag(UpdateKind::Insert))
        throw AbortOperation();
    if (BeforeInsert)
        BeforeInsert(*this);
}

void TDDSet::StartInsert(int row) {
    // The row starts with one null value per field. The state is Insert before rowInserted is
    // emitted, so listeners already see the insert. DoOnNewRecord comes last so that its
    // SetFieldValue calls land on this row.
    QList<QVariant> empty(fields_.size());
    rows_.insert(row, empty);
    current_ = row;
    bof_ = eof_ = false;
    state_ = DataSetState::Insert;
    emit rowInserted(row);
    DoOnNewRecord();
}

void TDDSet::DoOnNewRecord() {
    if (OnNewRecord)
        OnNewRecord(*this);
    // This runs after the user's OnNewRecord, so it overwrites whatever that handler put in field
    // 0. Only an integer first field that is not automatic and whose name ends in "ID" is
    // numbered. For example, "FISID" gives indexOf 3 and size 5, so 3 == 5-2 and it is numbered;
    // "IDNO" gives 0 against 2, so it is not.
    if (!fields_.isEmpty() && fields_[0].kind == FieldKind::Integer && !automatic_[0]) {
        const QString name = fields_[0].name.toUpper();
        const qsizetype id = name.indexOf(QStringLiteral("ID"));
        if (id >= 0 && id == name.size() - 2)
            SetFieldValue(0, NextRecordNumber());
    }
    if (eSubeZorunlu)
        FillBranch(false);
}

void TDDSet::Edit() {
    RequireBrowse("Edit");
    // Calling Edit on a row already being edited or inserted does nothing. On an empty list Edit
    // becomes an Insert.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (rows_.isEmpty()) {
        Insert();
        return;
    }
    DoBeforeEdit();
    // The copy made before editing serves three things: Cancel restores it, WriteUpdate compares
    // against it and finds the stored record by its key, and LogPost takes the old texts from it.
    oldRow_ = rows_[current_];
    state_ = DataSetState::Edit;
}

void TDDSet::DoBeforeEdit() {
    if (!eAllowedUpdateKinds.testFlag(UpdateKind::Modify))
        throw AbortOperation();
    if (BeforeEdit)
        BeforeEdit(*this);
}

void TDDSet::Cancel() {
    // Reads are refused only when there is something to undo. A Cancel in Browse returns silently,
    // even during a read.
    if (state_ == DataSetState::Insert || state_ == DataSetState::Edit)
        RefuseWhileReading();
    if (state_ == DataSetState::Insert) {
        const int row = current_;
        rows_.removeAt(row);
        state_ = DataSetState::Browse;
        emit rowRemoved(row);
        // Removing row 2 of 3 leaves current_ at 1. Removing the only row leaves -1 with eof_ set.
        current_ = qMin(row, int(rows_.size()) - 1);
        eof_ = rows_.isEmpty();
    } else if (state_ == DataSetState::Edit) {
        // The values from before Edit come back, and rowChanged lets views redraw them.
        rows_[current_] = oldRow_;
        state_ = DataSetState::Browse;
        emit rowChanged(current_);
    } else {
        return;
    }
    oldRow_.clear();
    if (AfterCancel)
        AfterCancel(*this);
    // Scrolled runs after AfterCancel, so it sees the row that is current after the undo.
    Scrolled();
}

TDDSet::PendingEdit TDDSet::SavePendingEdit() const {
    // With nothing pending, the default PendingEdit (state Browse, row -1) is returned, and
    // RestorePendingEdit ignores it.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return {};
    return {state_, current_, rows_[current_], oldRow_};
}

void TDDSet::RestorePendingEdit(const PendingEdit& edit) {
    // A saved row that no longer exists in the list is dropped. The row must still be in rows_,
    // because nothing is inserted here.
    if (edit.state == DataSetState::Browse || edit.row < 0 || edit.row >= rows_.size())
        return;
    rows_[edit.row] = edit.values;
    oldRow_ = edit.oldValues;
    current_ = edit.row;
    state_ = edit.state;
    emit rowChanged(edit.row);
}

// --- posting -------------------------------------------------------------------------------

void TDDSet::Post() {
    // Post does nothing when no row is being edited, and this check comes before the refusal
    // during reads.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    RefuseWhileReading();
    // If DoBeforePost or a write throws, the state stays Edit or Insert and oldRow_ is kept, so
    // the row can be corrected and posted again.
    DoBeforePost();
    if (state_ == DataSetState::Insert)
        WriteInsert();
    else
        WriteUpdate();
    state_ = DataSetState::Browse;
    oldRow_.clear();
    emit rowChanged(current_);
    if (AfterPost)
        AfterPost(*this);
}

void TDDSet::DoBeforePost() {
    // A failure while zero-filling is only shown. The post goes on.
    if (!eNotSetNumFZero) {
        try {
            SetEmptyNumbersToZero();
        } catch (const std::exception& error) {
            ShowPlainMessage(QStringLiteral("Null to Zero ") + ErrorText(error));
        }
    }
    // This must come before FillBranch and UserCode: both read connection_, and without the
    // default connection they would skip the branch and the LOG row.
    EnsureConnection();
    if (eSubeZorunlu)
        FillBranch(true);
    if (BeforePost)
        BeforePost(*this);
    // The LOG row is written before the INSERT or UPDATE, and after BeforePost, so changes made by
    // the handler are logged.
    if (!UserCode().isEmpty())
        LogPost();
}

// Empty numbers become 0, except in fields whose name holds "ID" and in the key fields of a
// lookup (keys and links, where 0 would point at a record that does not exist: a lookup cleared
// by the clerk stays empty).
void TDDSet::SetEmptyNumbersToZero() {
    // The key fields of every lookup are collected, so that none of them is zero-filled.
    QList<int> links;
    for (const QList<int>& keys : std::as_const(lookupKeys_))
        links << keys;
    for (int i = 0; i < fields_.size(); ++i) {
        const TDDFieldDef& field = fields_[i];
        // A name with "ID" anywhere in it (SUBEID, IDX) is skipped, so FillBranch at post time
        // still sees a SUBEID left empty as null.
        if (!IsNumericKind(field.kind) || automatic_[i] || !IsDataField(i) ||
            field.name.toUpper().contains(QStringLiteral("ID")) || links.contains(i))
            continue;
        if (rows_[current_][i].isNull())
            SetFieldValue(i, field.kind == FieldKind::Float ? QVariant(0.0) : QVariant(0));
    }
}

void TDDSet::FillBranch(bool onlyWhenZero) {
    // FieldIndex ignores case, so "SubeId" is found too.
    const int field = FieldIndex(QStringLiteral("SUBEID"));
    if (field < 0 || !connection_ || connection_->eSUBEID.isEmpty())
        return;
    const QVariant current = rows_[current_][field];
    // At post time only an explicit 0 is replaced. For example, SUBEID 0 with eSUBEID "3" becomes
    // 3, while a null SUBEID or a SUBEID of 7 stays as it is.
    if (onlyWhenZero && (current.isNull() || current.toInt() != 0))
        return;
    SetFieldValue(field, connection_->eSUBEID.toInt());
}

void TDDSet::WriteInsert() {
    const QString table = UpdateTableName();
    // An empty update table name means the rows came from more than one table, and no INSERT is
    // built.
    if (table.isEmpty())
        throw SqlError(QStringLiteral("%1: birden çok tablodan okunan kayıt yazılamaz").arg(objectName()));
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // Automatic fields are left out of the statement. If there are several, only the last one is
    // read back.
    int automatic = -1;
    for (int i = 0; i < fields_.size(); ++i) {
        if (automatic_[i]) {
            automatic = i;
            continue;
        }
        if (!IsDataField(i))
            continue;
        const QVariant value = rows_[current_][i];
        // Null values are left out, so the table's defaults apply to those columns.
        if (value.isNull())
            continue;
        columns << SelectStatement::Bracketed(fields_[i].name);
        marks << QStringLiteral("?");
        values << BindableValue(i, value);
    }
    QString statement = QStringLiteral("INSERT INTO ") + SelectStatement::Bracketed(table);
    // Example: with A automatic, B = 5 and C null, this builds INSERT INTO T (B) VALUES (?)
    // RETURNING A, with the names bracketed. If no column has a value, it builds DEFAULT VALUES.
    statement += columns.isEmpty()
                     ? QStringLiteral(" DEFAULT VALUES")
                     : QStringLiteral(" (") + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')');
    if (automatic >= 0)
        statement += QStringLiteral(" RETURNING ") + SelectStatement::Bracketed(fields_[automatic].name);
    QSqlQuery query = BoundConnection().exec(statement, values);
    // The generated value is written straight into the row, with no signal of its own; Post emits
    // rowChanged afterwards.
    if (automatic >= 0 && query.next())
        rows_[current_][automatic] = query.value(0);
    query.finish();
}

QList<int> TDDSet::KeyFields() const {
    QList<int> keys;
    for (int i = 0; i < key_.size(); ++i)
        if (key_[i])
            keys << i;
    // With no key field marked, the first field serves as the key.
    if (keys.isEmpty() && !fields_.isEmpty())
        keys << 0;
    return keys;
}

namespace {
// " WHERE ([K1] = ?) AND ([K2] IS NULL) ..." over the row's key values.
QString KeyCondition(const QList<TDDFieldDef>& fields, const QList<int>& keys, const QList<QVariant>& row,
                     QVariantList& values, const std::function<QVariant(int, const QVariant&)>& bindable) {
    QStringList parts;
    for (int key : keys) {
        // A null key is matched with IS NULL, because "= NULL" matches no row in SQL.
        if (row[key].isNull()) {
            parts << SelectStatement::Bracketed(fields[key].name) + QStringLiteral(" IS NULL");
        } else {
            parts << SelectStatement::Bracketed(fields[key].name) + QStringLiteral(" = ?");
            // Values are appended after any already in the list. In an UPDATE the SET values come
            // first, so the "?" marks line up with them.
            values << bindable(key, row[key]);
        }
    }
    return QStringLiteral(" WHERE ") + FilterConditions::Join(parts);
}
} // namespace

void TDDSet::WriteUpdate() {
    const QString table = UpdateTableName();
    if (table.isEmpty())
        throw SqlError(QStringLiteral("%1: birden çok tablodan okunan kayıt yazılamaz").arg(objectName()));
    QStringList assignments;
    QVariantList values;
    const QList<QVariant>& row = rows_[current_];
    for (int i = 0; i < fields_.size(); ++i) {
        // Only columns whose QVariant differs from the value before Edit are written.
        if (automatic_[i] || !IsDataField(i) || row[i] == oldRow_[i])
            continue;
        assignments << SelectStatement::Bracketed(fields_[i].name) + QStringLiteral(" = ?");
        values << BindableValue(i, row[i]);
    }
    // An edit that changed nothing sends no statement and still posts.
    if (assignments.isEmpty())
        return;
    const auto bindable = [this](int field, const QVariant& value) { return BindableValue(field, value); };
    const QString statement = QStringLiteral("UPDATE ") + SelectStatement::Bracketed(table) +
                              QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
                              KeyCondition(fields_, KeyFields(), oldRow_, values, bindable);
    QSqlQuery query = BoundConnection().exec(statement, values);
    // No row affected means the stored record no longer matches its old key values. Post then
    // throws and the row stays in Edit.
    if (query.numRowsAffected() == 0)
        throw SqlError(
            QStringLiteral("Değiştirilecek kayıt bulunamadı; başka bir kullanıcı değiştirmiş ya da silmiş "
                           "olabilir. Listeyi yenileyiniz."));
}

// A value as it is written: dates in the stored text form, true/false as 0 or 1.
QVariant TDDSet::BindableValue(int field, const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    // A QDate is written as a date-time at midnight, in the dialect's text form.
    if (value.typeId() == QMetaType::QDateTime)
        return SqlDialect::dateTimeText(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return SqlDialect::dateTimeText(QDateTime(value.toDate(), QTime(0, 0)));
    // A bool goes in as is only into a Boolean field; any other field gets 1 or 0.
    if (value.typeId() == QMetaType::Bool && fields_.at(field).kind != FieldKind::Boolean)
        return value.toBool() ? 1 : 0;
    return value;
}

// --- deleting ----------------------------------------------------------------------------------

void TDDSet::Delete() {
    RequireBrowse("Delete");
    // A row that was never written is only dropped; nothing reaches the database.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    // A pending edit is undone first, so the DELETE's key comes from the stored values.
    if (state_ == DataSetState::Edit)
        Cancel();
    if (rows_.isEmpty())
        throw SqlError(QStringLiteral("%1: boş veri kümesinde silinecek kayıt yok").arg(objectName()));
    // The permission check, the user's handler and the LOG row all come before the DELETE.
    DoBeforeDelete();
    WriteDelete();
    const int row = current_;
    // The row leaves memory only after WriteDelete succeeds. If the delete throws, the row stays.
    rows_.removeAt(row);
    emit rowRemoved(row);
    current_ = qMin(row, int(rows_.size()) - 1);
    eof_ = rows_.isEmpty();
    if (AfterDelete)
        AfterDelete(*this);
    Scrolled();
}

void TDDSet::DoBeforeDelete() {
    if (!eAllowedUpdateKinds.testFlag(UpdateKind::Delete))
        throw AbortOperation();
    if (BeforeDelete)
        BeforeDelete(*this);
    EnsureConnection();
    // The LOG row for the delete is written before the DELETE statement runs.
    if (!UserCode().isEmpty())
        LogDelete();
}

void TDDSet::WriteDelete() {
    const QString table = UpdateTableName();
    if (table.isEmpty())
        throw SqlError(QStringLiteral("%1: birden çok tablodan okunan kayıt silinemez").arg(objectName()));
    QVariantList values;
    const auto bindable = [this](int field, const QVariant& value) { return BindableValue(field, value); };
    const QString statement = QStringLiteral("DELETE FROM ") + SelectStatement::Bracketed(table) +
                              KeyCondition(fields_, KeyFields(), rows_[current_], values, bindable);
    BoundConnection().exec(statement, values);
}

// --- LOG rows --------------------------------------------------------------------------------

QString TDDSet::UserCode() const {
    // Without a connection the user code is empty, and Post and Delete then write no LOG row.
    return connection_ ? connection_->eUserCode : QString();
}

QString TDDSet::FirstFieldText() const {
    if (fields_.isEmpty())
        return QString();
    // The display text of the first field serves as the record key of LOG rows.
    return TDDField::DisplayText(fields_[0].kind, rows_[current_][0]);
}

void TDDSet::LogPost() {
    const bool editing = state_ == DataSetState::Edit;
    QList<LoggedField> fields;
    for (int i = 0; i < fields_.size(); ++i) {
        if (!IsDataField(i))
            continue;
        LoggedField field{fields_[i].name, fields_[i].kind, QString(),
                          TDDField::DisplayText(fields_[i].kind, rows_[current_][i])};
        // Only edits carry old texts. A new record logs its values with empty old texts.
        if (editing)
            field.oldText = TDDField::DisplayText(fields_[i].kind, oldRow_[i]);
        fields << field;
    }
    // An edit in which no logged text changed writes no LOG row.
    if (editing && !RecordChangeLog::HasChanges(fields))
        return;
    const RecordLogTexts texts = RecordChangeLog::ForPost(fields, editing);
    // The table name is cut to 15 characters and the record key to 25.
    WriteLogRow(editing ? QStringLiteral("YENILE") : QStringLiteral("EKLE"), TableNameFind().left(15),
                FirstFieldText().left(25), texts.change, texts.lines);
}

void TDDSet::LogDelete() {
    QList<LoggedField> fields;
    for (int i = 0; i < fields_.size(); ++i)
        if (IsDataField(i))
            fields << LoggedField{fields_[i].name, fields_[i].kind, QString(),
                                  TDDField::DisplayText(fields_[i].kind, rows_[current_][i])};
    const RecordLogTexts texts = RecordChangeLog::ForDelete(fields);
    WriteLogRow(QStringLiteral("SIL"), TableNameFind().left(15), FirstFieldText().left(25), texts.change,
                texts.lines);
}

// Every text goes in as a bound value: record numbers and codes are typed by users.
void TDDSet::WriteLogRow(const QString& operation, const QString& table, const QString& recordKey,
                         const QString& change, const QString& lines) {
    SqlConnection& connection = BoundConnection();
    const QDateTime now = Clock::current().now();
    const QString statement =
        QStringLiteral(
            "INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES (") +
        connection.dialect().SqlDateLiteral(now.date()) + QStringLiteral(",?,?,?, ?,?,?,?)");
    // The time is bound as "HH:mm:ss" text, the user code is cut to 15 characters and the
    // operation to 25.
    const QVariantList values{now.time().toString(QStringLiteral("HH:mm:ss")),
                              UserCode().left(15),
                              operation.left(25),
                              table,
                              recordKey,
                              change,
                              lines};
    try {
        // Only SqlError is caught. A LOG row that fails is shown and does not stop the post or
        // delete.
        connection.runBeside([&] { connection.exec(statement, values); });
    } catch (const SqlError& error) {
        ShowPlainMessage(QStringLiteral("Log Kaydedilemedi; ") + error.text());
    }
}

// --- numbering -----------------------------------------------------------------------------

qint64 TDDSet::NextRecordNumber() {
    try {
        SqlConnection& connection = BoundConnection();
        const QString table = TableNameFind();
        // The counter is named by the bare table name, however the dataset spells it,
        // so that every dataset of a table shares one counter.
        QString counter = table;
        // "[STOK]" and "STOK" both give the counter "STOK".
        counter.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        SelectStatement highest;
        // With no fields, MAX(1) is read, which gives 1 for any table that has a row.
        highest.columns =
            QStringLiteral("MAX(") +
            (fields_.isEmpty() ? QStringLiteral("1") : SelectStatement::Bracketed(fields_[0].name)) +
            QLatin1Char(')');
        highest.table = SelectStatement::TableText(table);
        qint64 number = 0;
        connection.runBeside([&] {
            // The callback gives the number that a new counter starts from.
            number = SqlCounters::Take(connection, counter, [&]() -> qint64 {
                QSqlQuery query = connection.exec(highest.Text());
                const qint64 highest = query.next() ? query.value(0).toLongLong() : 0;
                // Highest 41 gives 42. On an empty table MAX is null, toLongLong gives 0, and
                // numbering starts at 1.
                return highest + 1;
            });
        });
        return number;
    } catch (const SqlError& error) {
        ShowPlainMessage(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") +
                         error.text() + QLatin1Char(')'));
        return 0;
    }
}

// --- adding columns ----------------------------------------------------------------------

bool TDDSet::AddMissingColumns() {
    SqlConnection& connection = BoundConnection();
    SelectStatement oneRow;
    // TOP 1 is enough, because the result's record lists the table's columns even when it holds no
    // rows.
    oneRow.top = QStringLiteral("1");
    oneRow.table = SelectStatement::Bracketed(eTableName);
    QSqlQuery probe = connection.exec(oneRow.Text());
    const QSqlRecord existing = probe.record();
    probe.finish();
    // Only Postgres gets the server types. Every other engine gets the file database types.
    const bool server = connection.engine() == SqlEngine::Postgres;
    for (const TDDFieldDef& field : PersistentFields) {
        if (existing.indexOf(field.name) >= 0)
            continue;
        const QString type = ColumnTypeFor(field, server);
        // A field kind with no column type, such as AutoInc on the server, is reported and
        // skipped.
        if (type.isEmpty()) {
            ShowPlainMessage(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :") + field.name);
            continue;
        }
        connection.exec(QStringLiteral("ALTER TABLE ") + SelectStatement::Bracketed(eTableName) +
                        QStringLiteral(" ADD ") + SelectStatement::Bracketed(field.name) + QLatin1Char(' ') +
                        type);
    }
    // The cached column lists are dropped so that Open sees the new columns.
    TableColumnsCache::Forget();
    Open();
    // The result is false whether or not any column was added.
    return false;
}

QString TDDSet::ColumnTypeFor(const TDDFieldDef& field, bool server) {
    switch (field.kind) {
    case FieldKind::String:
        // A String field of size 40 gives "NVarChar (40)" on the server and "Text (40)" otherwise.
        return (server ? QStringLiteral("NVarChar (") : QStringLiteral("Text (")) +
               QString::number(field.size) + QLatin1Char(')');
    case FieldKind::Memo:
        return server ? QStringLiteral("NText") : QStringLiteral("Text");
    case FieldKind::Blob:
        return server ? QStringLiteral("IMAGE") : QStringLiteral("Text");
    case FieldKind::SmallInt:
        return QStringLiteral("SMALLINT");
    case FieldKind::AutoInc:
        return server ? QString() : QStringLiteral("COUNTER");
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        return QStringLiteral("INTEGER");
    case FieldKind::Float:
        return QStringLiteral("FLOAT");
    case FieldKind::DateTime:
        return QStringLiteral("DATETIME");
    case FieldKind::Boolean:
        return QStringLiteral("BIT");
    }
    return QString();
}

// --- where the dataset runs ---------------------------------------------------------------------

namespace {
// These defaults are shared by every dataset that was given no connection or messages of its own.
TVelmoraDB* s_defaultConnection = nullptr;
MessageService* s_defaultMessages = nullptr;
} // namespace

void TDDSet::SetDefaults(TVelmoraDB* connection, MessageService* messages) {
    s_defaultConnection = connection;
    s_defaultMessages = messages;
}

TVelmoraDB& TDDSet::EnsureConnection() {
    if (!connection_) {
        if (!s_defaultConnection)
            throw SqlError(QStringLiteral("%1: veri kümesinin bağlantısı yok").arg(objectName()));
        // The default connection is adopted for good; a later SetDefaults does not change it.
        connection_ = s_defaultConnection;
    }
    return *connection_;
}

MessageService* TDDSet::Messages() const {
    // The dataset's own message service comes first, then the default one.
    return messages_ ? messages_ : s_defaultMessages;
}

void TDDSet::ShowPlainMessage(const QString& text) const {
    // With neither set, the message is dropped without a word.
    if (MessageService* messages = Messages())
        messages->ShowPlainMessage(text);
}
