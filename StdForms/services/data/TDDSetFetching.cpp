// The framework dataset as a window onto a long list: it counts the list's rows, holds
// the blocks of rows near the rows asked for and reads the others page by page by the
// values of the list's order, so that a list of a million rows shows its first or last
// screen at once and keeps its memory.
#include "TDDSet.h"

#include "AbortOperation.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TVelmoraDB.h"
#include "TableColumnsCache.h"

#include <QScopeGuard>
#include <QSqlRecord>
#include <algorithm>

// Every row of a query, for a list read whole.
QList<QList<QVariant>> TDDSet::ReadAll(QSqlQuery& query) {
    const BackgroundQuery::Result read = BackgroundQuery::ReadAll(query);
    query.finish();
    FindLookups(read.rows, true);
    QList<QList<QVariant>> rows;
    rows.reserve(read.rows.size());
    for (const QList<QVariant>& values : read.rows)
        rows << StoredRow(values);
    return rows;
}

QList<QVariant> TDDSet::StoredRow(const QList<QVariant>& values) const {
    QList<QVariant> row;
    row.reserve(sources_.size());
    for (int i = 0; i < sources_.size(); ++i)
        row << StoredValue(i, values.at(sources_[i]));
    FillLookups(row);
    return row;
}

QVariantList TDDSet::KeyOf(const QList<QVariant>& values) const {
    QVariantList key;
    for (const int source : keySources_)
        key << values.at(source);
    return key;
}

// The rows of a page; each block keeps the sort values of its first and last row.
RowBlock TDDSet::BlockOf(const BackgroundQuery::Result& read, bool reversed) {
    FindLookups(read.rows, true);
    RowBlock block;
    block.rows.reserve(read.rows.size());
    for (const QList<QVariant>& values : read.rows)
        block.rows << StoredRow(values);
    if (keyed_ && !read.rows.isEmpty()) {
        block.firstKey = KeyOf(read.rows.first());
        block.lastKey = KeyOf(read.rows.last());
    }
    if (reversed) {
        std::reverse(block.rows.begin(), block.rows.end());
        std::swap(block.firstKey, block.lastKey);
    }
    return block;
}

namespace {
bool SameDatabase(const SqlConnectionParameters& a, const SqlConnectionParameters& b) {
    return a.engine == b.engine && a.filePath == b.filePath && a.host == b.host && a.port == b.port &&
           a.database == b.database && a.user == b.user && a.password == b.password;
}
} // namespace

TDDSet::LongRead::LongRead(TDDSet& dataSet) : dataSet_(dataSet) {
    if (dataSet_.longReads_++ > 0)
        return;
    dataSet_.statementsRead_ = 0;
    dataSet_.readInBackground_ = false;
    dataSet_.readClock_.start();
}

TDDSet::LongRead::~LongRead() {
    if (--dataSet_.longReads_ > 0)
        return;
    const bool background = std::exchange(dataSet_.readInBackground_, false);
    if (std::exchange(dataSet_.closeWanted_, false)) {
        // Closed while it read: now that nothing reads, it closes. A failing close handler
        // cannot be thrown from here (a stopped read is unwinding).
        try {
            dataSet_.Close();
        } catch (const std::exception& error) {
            qWarning("%s: %s", qPrintable(dataSet_.objectName()), error.what());
        }
    }
    if (background)
        emit dataSet_.readEnded();
}

bool TDDSet::ReadWanted() {
    const bool wanted = ReadProgress(readClock_.elapsed());
    return wanted && !closeWanted_;
}

// Whether the user still waits for the read; the window paints meanwhile. Rows the window
// asks for while it paints are read after the read (Fetch refuses them meanwhile).
bool TDDSet::StillWanted() {
    reading_ = true;
    const auto painted = qScopeGuard([this] { reading_ = false; });
    return ReadWanted();
}

// A statement of the window: in the background while the window follows its progress,
// else on the dataset's own connection.
BackgroundQuery::Result TDDSet::Fetch(const QString& text, const QVariantList& values) {
    if (reading_)
        throw AbortOperation();
    SqlConnection& connection = BoundConnection();
    if (!ReadProgress || !BackgroundQuery::OutsideTransaction(connection.database())) {
        QSqlQuery query = connection.exec(text, values, CommandTimeout);
        return BackgroundQuery::ReadAll(query);
    }
    const LongRead read(*this);
    // Between the statements of a long read the user may stop it too.
    if (statementsRead_++ > 0 && !StillWanted())
        throw AbortOperation();
    if (!background_ || !SameDatabase(background_->Parameters(), connection.parameters()))
        background_ = std::make_unique<BackgroundQuery>(connection.parameters());
    readInBackground_ = true;
    std::optional<BackgroundQuery::Result> result;
    connection.watched(text, [&] {
        reading_ = true;
        const auto ended = qScopeGuard([this] { reading_ = false; });
        result = background_->Run(text, values, CommandTimeout, [this](qint64) { return ReadWanted(); });
    });
    // Rows of a dataset closed while they were read are not placed.
    if (!result || closeWanted_)
        throw AbortOperation();
    return std::move(*result);
}

// The list's order with the table's key as its last terms, so that no two rows stand
// level; keyed is false when the order is no list of columns or the table has no key:
// pages then follow on by counting rows.
QList<OrderTerm> TDDSet::PagingOrder(bool& keyed) {
    const std::optional<QList<OrderTerm>> parsed = KeysetPages::ParseOrder(select_->orderBy);
    QList<OrderTerm> order = parsed.value_or(QList<OrderTerm>());
    keyed = false;
    const QString table = UpdateTableName();
    if (!parsed || table.isEmpty() || select_->distinct)
        return order;
    for (const ColumnInfo& column : TableColumnsCache::Columns(BoundConnection(), table)) {
        if (!column.key)
            continue;
        keyed = true;
        const bool ordered = std::any_of(order.begin(), order.end(), [&](const OrderTerm& term) {
            return term.column.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (!ordered)
            order << OrderTerm{column.name, false};
    }
    return order;
}

void TDDSet::OpenWindow() {
    const QList<OrderTerm> order = PagingOrder(keyed_);
    pages_.emplace(*select_, order, BoundConnection().engine() == SqlEngine::Postgres);
    const KeysetPages::Page first = pages_->First(FetchBlockSize);
    const BackgroundQuery::Result read = Fetch(first.text, first.values);
    LearnFields(read.record);
    keySources_.clear();
    for (const OrderTerm& term : pages_->Order()) {
        keySources_ << read.record.indexOf(term.column);
        keyed_ = keyed_ && keySources_.last() >= 0;
    }
    RowBlock block = BlockOf(read, false);
    counted_ = block.rows.size() < FetchBlockSize;
    rows_.SetCount(int(block.rows.size()));
    rows_.Place(0, std::move(block));
}

qint64 TDDSet::CountAllRows() {
    if (Counted())
        return RecordCount();
    const int count = Fetch(pages_->CountText(), {}).rows.value(0).value(0).toInt();
    counted_ = true;
    const int read = rows_.size();
    if (count > read) {
        emit rowsAboutToBeAdded(read, count - 1);
        rows_.Grow(read, count - read);
        emit rowsAdded();
    }
    return RecordCount();
}

// The page that reads rows start to end of a gap: after the block before it or before
// the block after it by their sort values, from the top or from the end, or, far from
// both, by counting rows from the nearer end of the list.
KeysetPages::Page TDDSet::PageFor(int start, int end, const RowWindow::Gap& gap) const {
    const bool reversible = pages_->Reversible();
    const bool fromBefore =
        start == gap.start && (gap.before ? keyed_ && !gap.before->lastKey.isEmpty() : start == 0);
    const bool toAfter = end == gap.end && (gap.after ? keyed_ && !gap.after->firstKey.isEmpty()
                                                      : end == rows_.size() && reversible);
    // Another station may have written any number of rows between the two: a block more
    // than counted is read at most.
    if (fromBefore && toAfter && gap.before && gap.after)
        return pages_->Between(gap.before->lastKey, gap.after->firstKey, end - start + FetchBlockSize);
    if (fromBefore) {
        // At the end of the list a block more is asked for: rows written since the list
        // was counted are read too.
        const bool atTheEnd = !gap.after && end == rows_.size();
        const int limit = atTheEnd ? end - start + FetchBlockSize : end - start;
        return gap.before ? pages_->After(gap.before->lastKey, limit) : pages_->First(limit);
    }
    if (toAfter)
        return gap.after ? pages_->Before(gap.after->firstKey, end - start) : pages_->Last(end - start);
    if (!reversible || start <= rows_.size() - end)
        return pages_->FromTop(start, end - start);
    return pages_->FromEnd(rows_.size() - end, end - start);
}

bool TDDSet::FindsInDatabase(const QString& column) {
    if (!pages_ || !keyed_ || select_->distinct || UpdateTableName().isEmpty())
        return false;
    const QList<ColumnInfo> columns = TableColumnsCache::Columns(BoundConnection(), UpdateTableName());
    return std::any_of(columns.begin(), columns.end(), [&](const ColumnInfo& info) {
        return info.name.compare(column, Qt::CaseInsensitive) == 0;
    });
}

std::optional<int> TDDSet::FindInDatabase(const QString& condition, const QVariantList& values) {
    const LongRead read(*this);
    const KeysetPages::Page first = pages_->FirstWhere(condition, values);
    const BackgroundQuery::Result found = Fetch(first.text, first.values);
    if (found.rows.isEmpty())
        return -1;
    const QVariantList key = KeyOf(found.rows.first());
    const KeysetPages::Page before = pages_->CountBefore(key);
    const int row = Fetch(before.text, before.values).rows.value(0).value(0).toInt();
    CountAllRows();
    if (row >= RecordCount())
        return std::nullopt;
    if (!rows_.Holds(row)) {
        // The rows from the one found on are read by its key, not by skipping the rows before it.
        const int end = qMin(rows_.GapAt(row).end, row + FetchBlockSize);
        const KeysetPages::Page from = pages_->From(key, end - row);
        PlaceRead(row, end, false, BlockOf(Fetch(from.text, from.values), false));
    }
    const QList<QVariant> wanted = StoredRow(found.rows.first());
    for (const OrderTerm& term : pages_->Order()) {
        const int field = FieldIndex(term.column);
        if (field < 0 || RowValue(row, field) != wanted.at(field))
            return std::nullopt;
    }
    MoveTo(row);
    return row;
}

// Puts the rows read for rows start to end in place. More rows than that (written since
// the list was counted) move the rows after them down; fewer (deleted) move them up.
void TDDSet::PlaceRead(int start, int end, bool reversed, RowBlock block) {
    const int read = int(block.rows.size());
    const int expected = end - start;
    if (read > expected) {
        emit rowsAboutToBeAdded(end, start + read - 1);
        rows_.Grow(end, read - expected);
        emit rowsAdded();
    } else if (read < expected) {
        const int from = reversed ? start : start + read;
        emit rowsAboutToBeTaken(from, from + expected - read - 1);
        rows_.Shrink(from, expected - read);
        emit rowsTaken();
    }
    rows_.Place(start, std::move(block));
    if (read > 0)
        emit rowsRead(start, start + read - 1);
}

// Reads the block of a row the window does not hold, and lets go of the blocks farthest
// from it. A block continues the one before it where it can, or else ends at the one after
// it, so the rows of a list read page by page line up whatever other stations write.
void TDDSet::EnsureRow(int row) {
    if (!pages_ || row < 0 || row >= rows_.size() || rows_.Holds(row))
        return;
    const RowWindow::Gap gap = rows_.GapAt(row);
    const int block = FetchBlockSize;
    int start, end;
    if (row - gap.start < block) {
        start = gap.start;
        end = qMin(gap.end, start + block);
    } else if (gap.end - row <= block) {
        end = gap.end;
        start = qMax(gap.start, end - block);
    } else {
        start = qMax(gap.start, row - block / 2);
        end = qMin(gap.end, start + block);
    }
    const KeysetPages::Page page = PageFor(start, end, gap);
    BackgroundQuery::Result read = Fetch(page.text, page.values);
    if (gap.after && page.limit > end - start && read.rows.size() >= page.limit) {
        // More rows were written between two blocks than a read takes: the rows read go on
        // from the block before, the blocks after are read again by key when needed, and
        // the list is counted again on the way to its end.
        read.rows.resize(end - start);
        rows_.DropFrom(end);
        counted_ = false;
    }
    PlaceRead(start, end, page.reversed, BlockOf(read, page.reversed));
    rows_.DropFar(row, current_, HeldBlocksMax);
}
