#pragma once
// The framework dataset: every table access of the framework and of the station goes
// through it. It builds its own SELECT from a handful of properties (table, filters,
// order, columns, TOP), keeps the rows in memory with a current-row cursor, writes
// inserts, changes and deletes back with bound values, numbers new records from the
// counters of SAYACLAR, fills empty numbers with 0 and records every change in LOG.
#include "BackgroundQuery.h"
#include "DataSetTypes.h"
#include "KeysetPages.h"
#include "LookupValues.h"
#include "RowWindow.h"
#include "SelectStatement.h"
#include "TDDField.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class MessageService;
class SqlConnection;
class TVelmoraDB;
struct ColumnInfo;

class TDDSet : public QObject {
    Q_OBJECT
public:
    explicit TDDSet(QObject* parent = nullptr);
    ~TDDSet() override;

    // --- design-time properties ---------------------------------------------------
    QString eTableName;
    TEFilterOptions eFilterOptions;
    QString eFilter;
    QString eFilterUser;
    QString eFilterSube;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eDistinct = false;
    bool eSubeZorunlu = false;
    bool eNotSetNumFZero = false;
    bool eDontExc = false;
    UpdateKinds eAllowedUpdateKinds = UpdateKind::Modify | UpdateKind::Insert | UpdateKind::Delete;

    // --- the user's handlers, run where the platform dataset runs them ---------------
    using Handler = std::function<void(TDDSet&)>;
    Handler BeforeOpen, AfterOpen, AfterClose, BeforeEdit, BeforeInsert, OnNewRecord, BeforePost, AfterPost,
        AfterCancel, BeforeDelete, AfterDelete, AfterScroll;

    // --- where it reads from --------------------------------------------------------
    TVelmoraDB* Connection() const { return connection_; }
    void SetConnection(TVelmoraDB* connection) { connection_ = connection; }
    // Where the built-in behaviour shows its plain messages; the default ones when not set.
    void SetMessages(MessageService* messages) { messages_ = messages; }
    // The connection and messages of datasets that were given none: the shared data
    // module sets its DB and its messages here when it is created.
    static void SetDefaults(TVelmoraDB* connection, MessageService* messages);
    const QString& CommandText() const { return commandText_; }
    // A statement of its own; "?" in it takes the values in order.
    void SetCommandText(const QString& text, const QVariantList& values = {});
    // The statement in its parts: a long list can then be read page by page.
    void SetSelect(const SelectStatement& select);
    // The parts of the command text, when it was given or built in parts.
    const std::optional<SelectStatement>& Select() const { return select_; }
    // Seconds a statement may run; 0: the connection's own limit.
    int CommandTimeout = 0;
    // Fields the dataset expects (persistent fields). When set, only they are shown, an open
    // fails when one is missing from the result, and AddMissingColumns can add them.
    QList<TDDFieldDef> PersistentFields;
    // Lookup fields, shown after the data fields; their tables are read when the dataset opens.
    QList<TDDLookupField> LookupFields;

    // --- opening and moving ----------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    DataSetState State() const { return state_; }
    // Closes and opens again keeping the command text (the rows are read afresh).
    void Requery();

    // A list without a TOP whose statement is known in its parts (SetSelect, or built from
    // the properties) is a window onto the database when this is set: it counts its rows
    // when it opens and holds only blocks of this many rows near the rows asked for,
    // read page by page by the values of the order (the table's key as its last term).
    // 0 reads every row when the dataset opens.
    int FetchBlockSize = 0;
    // How many blocks a window holds at most.
    static constexpr int HeldBlocksMax = 16;
    int HeldBlockCount() const { return rows_.BlockCount(); }
    // Whether the row is in memory (a window holds only some); RowValue reads it if not.
    bool Holds(int row) const { return rows_.Holds(row); }
    // A window shows its first rows before it counts the others: it counts them when asked
    // here, or on its way to its end (Last, Next at the last row read, Locate). Until then
    // RecordCount is the rows read.
    qint64 CountAllRows();
    bool Counted() const { return !pages_ || counted_; }
    // While this is set a window reads on a connection of its own in the background (not
    // inside a transaction, whose rows another connection would not see): it is called now
    // and then while a read runs and between the statements of a long read, with the
    // milliseconds the read has run, and stops the read by giving false; the call that
    // wanted the rows then throws AbortOperation and the window stays as it was. readEnded
    // follows every read that ran in the background.
    std::function<bool(qint64 elapsedMs)> ReadProgress;
    // A read runs in the background; the window asks for no other rows meanwhile. Events
    // are handled while it runs, so meanwhile the dataset refuses every change, a new
    // statement and Open (SqlError), and a Close stops the read and closes the dataset
    // once it has ended; nothing it read is then placed.
    bool Reading() const { return reading_; }
    // One read made of many statements (a search through the whole list): its progress
    // runs from its start and is asked between its statements too.
    class LongRead {
    public:
        explicit LongRead(TDDSet& dataSet);
        ~LongRead();
        LongRead(const LongRead&) = delete;
        LongRead& operator=(const LongRead&) = delete;

    private:
        TDDSet& dataSet_;
    };

    int RecordCount() const { return rows_.size(); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const { return current_ + 1; }
    int CurrentRow() const { return current_; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(int row);
    // Moves to the first row whose field holds the value (compared as text); false when none.
    bool Locate(const QString& fieldName, const QVariant& value);
    // Whether FindInDatabase can find rows of this list by a condition on the column: a
    // window whose order ends in the table's key, and a column of its table.
    bool FindsInDatabase(const QString& column);
    // Moves to the first row in the list's order that meets an SQL condition ("?" bound to
    // values), found by the database: its place is the number of rows before it, so the
    // length of the list does not matter. -1 when no row meets it; nothing when the row
    // read is not at its place (other stations wrote meanwhile).
    std::optional<int> FindInDatabase(const QString& condition, const QVariantList& values);

    // --- fields ----------------------------------------------------------------------
    int FieldCount() const { return int(fields_.size()); }
    const TDDFieldDef& FieldDef(int index) const { return fields_.at(index); }
    int FieldIndex(const QString& name) const; // -1 when absent; case is ignored
    TDDField Fields(int index);
    TDDField FieldByName(const QString& name); // throws when absent
    std::optional<TDDField> FindField(const QString& name);
    // A row's value; a window reads the row's block when it does not hold it (through a
    // const dataset such a row gives an empty value).
    QVariant RowValue(int row, int field);
    QVariant RowValue(int row, int field) const {
        return rows_.Holds(row) ? rows_.at(row).at(field) : QVariant();
    }
    QVariant FieldValue(int field) const;
    QVariant FieldOldValue(int field) const;
    void SetFieldValue(int field, const QVariant& value);

    // --- lookup fields (TDDSetLookup.cpp) ------------------------------------------------
    bool IsDataField(int field) const { return fields_.at(field).fieldClass == FieldClass::Data; }
    // The declaration of a lookup field; nullptr for a data field.
    const TDDLookupField* Lookup(int field) const;
    // Every key of a lookup field's table with its result, ordered by the result (read when
    // first asked for).
    const QList<LookupChoice>& LookupChoices(int field);
    // A row's key of a lookup field.
    QVariantList LookupKey(int row, int field);
    // Sets the current row's key fields of a lookup field (an empty key clears them); the
    // row must be being edited.
    void SetLookupKey(int field, const QVariantList& key);

    // --- changing rows -------------------------------------------------------------------
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // The row being edited as it stands, to be put back when the transaction that posted it
    // was undone (the row is then still to be saved).
    struct PendingEdit {
        DataSetState state = DataSetState::Browse;
        int row = -1;
        QList<QVariant> values;
        QList<QVariant> oldValues;
    };
    PendingEdit SavePendingEdit() const;
    void RestorePendingEdit(const PendingEdit& edit);

    // --- framework operations --------------------------------------------------------------
    // The table the dataset works on: eTableName, else the word after FROM in the command text.
    QString TableNameFind() const;
    // The next number of the dataset's own counter in SAYACLAR (named by TableNameFind);
    // a new counter starts above the highest number in the table. 0 after an error.
    qint64 NextRecordNumber();
    // The SELECT the properties describe.
    QString BuildSelectText() const;
    // The conditions every statement of the dataset keeps: eFilter, eFilterUser and eFilterSube,
    // each unless eFilterOptions switches it off (the user's and branch's restrict what he sees).
    QStringList Conditions() const;
    static void ReopenDataSet(TDDSet& dataSet);
    // Adds the persistent fields the table lacks, then opens the dataset; returns false.
    bool AddMissingColumns();
    // The column type that AddMissingColumns writes for a field: server or file database.
    static QString ColumnTypeFor(const TDDFieldDef& field, bool server);

signals:
    void opened();
    void closed();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    // Rows first to last added to a window or taken out of it while it reads (another
    // station wrote or deleted rows since the list was counted).
    void rowsAboutToBeAdded(int first, int last);
    void rowsAdded();
    void rowsAboutToBeTaken(int first, int last);
    void rowsTaken();
    void readEnded();
    // Rows first to last were read into the window (the view shows them now).
    void rowsRead(int first, int last);

private:
    friend class TDDField;

    // steps of the platform dataset that carry the built-in behaviour
    void DoBeforeOpen();
    void DoAfterOpen();
    void DoAfterClose();
    void DoBeforeEdit();
    void DoBeforeInsert();
    void DoOnNewRecord();
    void DoBeforePost();
    void DoBeforeDelete();

    SelectStatement BuildSelect() const;
    void LearnFields(const QSqlRecord& record);
    QList<QList<QVariant>> ReadAll(QSqlQuery& query);
    // the window (TDDSetFetching.cpp)
    BackgroundQuery::Result Fetch(const QString& text, const QVariantList& values);
    RowBlock BlockOf(const BackgroundQuery::Result& read, bool reversed);
    QList<QVariant> StoredRow(const QList<QVariant>& values) const;
    QVariantList KeyOf(const QList<QVariant>& values) const;
    bool StillWanted();
    // Whether the user still waits for the read and nothing has closed the dataset meanwhile.
    bool ReadWanted();
    void RefuseWhileReading() const;
    bool event(QEvent* event) override;
    bool ReadsInBlocks() const { return FetchBlockSize > 0 && eTop.isEmpty() && select_.has_value(); }
    void OpenWindow();
    void EnsureRow(int row);
    KeysetPages::Page PageFor(int start, int end, const RowWindow::Gap& gap) const;
    void PlaceRead(int start, int end, bool reversed, RowBlock block);
    QList<OrderTerm> PagingOrder(bool& keyed);
    void ResolveFields(const QSqlRecord& record, const QList<ColumnInfo>& columns, QList<int>& sourceColumns);
    void AddLookupFields();
    void FindLookups(const QList<QList<QVariant>>& rows, bool raw);
    void FillLookups(QList<QVariant>& row) const;
    int LookupNumber(int field) const; // -1 for a data field
    void StartInsert(int row);
    void CheckBrowseMode();
    void Scrolled();
    void RequireBrowse(const char* operation) const;

    SqlConnection& BoundConnection();
    TVelmoraDB& EnsureConnection();
    MessageService* Messages() const;
    void ShowPlainMessage(const QString& text) const;

    void SetEmptyNumbersToZero();
    void FillBranch(bool onlyWhenZero);
    void WriteLogRow(const QString& operation, const QString& table, const QString& recordKey,
                     const QString& change, const QString& lines);
    void LogPost();
    void LogDelete();
    QString FirstFieldText() const;
    QString UserCode() const;

    QString UpdateTableName() const;
    QList<int> KeyFields() const;
    void WriteInsert();
    void WriteUpdate();
    void WriteDelete();
    QVariant BindableValue(int field, const QVariant& value) const;
    QVariant StoredValue(int field, const QVariant& value) const;

    TVelmoraDB* connection_ = nullptr;
    MessageService* messages_ = nullptr;
    QString commandText_;
    QVariantList commandValues_; // bound to the "?" of an explicit command text
    DataSetState state_ = DataSetState::Inactive;
    QList<TDDFieldDef> fields_;
    QList<bool> automatic_;
    QList<bool> key_;
    RowWindow rows_;
    QList<QVariant> oldRow_;                      // the row as it was before Edit
    QList<int> sources_;                          // the query column of each field
    std::optional<SelectStatement> select_;       // the parts of the command text, when known
    std::optional<KeysetPages> pages_;            // set while the dataset is a window
    bool keyed_ = false;                          // the window's pages follow on by key
    bool counted_ = false;                        // the window knows how many rows it has
    QList<int> keySources_;                       // the query column of each term of the order
    QList<LookupValues> lookups_;                 // per lookup field, the results of the keys read
    QList<QList<int>> lookupKeys_;                // per lookup field, its key fields
    std::unique_ptr<BackgroundQuery> background_; // the window's reads in the background
    bool reading_ = false;                        // events are seen while the window reads
    bool closeWanted_ = false;                    // closed while it read: closes once the read ends
    int longReads_ = 0;                           // LongRead scopes open
    int statementsRead_ = 0;                      // statements run in the outermost one
    bool readInBackground_ = false;               // one of them ran in the background
    QElapsedTimer readClock_;                     // since the outermost one began
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
};
