// The framework dataset as a window onto a long list: it counts the list's rows, holds
// the blocks of rows near the rows asked for and reads the others page by page by the
// values of the list's order, so that a list of a million rows shows its first or last
// screen at once and keeps its memory.
#include "TDDSet.h"

#include "SqlConnection.h"
#include "SqlDialect.h"
#include "TVelmoraDB.h"
#include "TableColumnsCache.h"

#include <QSqlRecord>
#include <algorithm>

// The rows of a query; in a window each block keeps the sort values of its first and
// last row.
RowBlock TDDSet::ReadBlock(QSqlQuery& query, bool reversed) {
    RowBlock block;
    QVariantList key;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(m_sources.size());
        for (int i = 0; i < m_sources.size(); ++i)
            row << StoredValue(i, query.value(m_sources[i]));
        block.rows << row;
        if (!m_keyed)
            continue;
        key.clear();
        for (const int source : m_keySources)
            key << query.value(source);
        if (block.firstKey.isEmpty())
            block.firstKey = key;
    }
    query.finish();
    block.lastKey = key;
    if (reversed) {
        std::reverse(block.rows.begin(), block.rows.end());
        std::swap(block.firstKey, block.lastKey);
    }
    return block;
}

// The list's order with the table's key as its last terms, so that no two rows stand
// level; keyed is false when the order is no list of columns or the table has no key:
// pages then follow on by counting rows.
QList<OrderTerm> TDDSet::PagingOrder(bool& keyed) {
    const std::optional<QList<OrderTerm>> parsed = KeysetPages::ParseOrder(m_select->orderBy);
    QList<OrderTerm> order = parsed.value_or(QList<OrderTerm>());
    keyed = false;
    const QString table = UpdateTableName();
    if (!parsed || table.isEmpty() || m_select->distinct)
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
    const QList<OrderTerm> order = PagingOrder(m_keyed);
    m_pages.emplace(*m_select, order, BoundConnection().engine() == SqlEngine::Postgres);
    const KeysetPages::Page first = m_pages->First(FetchBlockSize);
    QSqlQuery query = BoundConnection().exec(first.text, first.values, CommandTimeout);
    LearnFields(query);
    m_keySources.clear();
    const QSqlRecord record = query.record();
    for (const OrderTerm& term : m_pages->Order()) {
        m_keySources << record.indexOf(term.column);
        m_keyed = m_keyed && m_keySources.last() >= 0;
    }
    RowBlock block = ReadBlock(query, false);
    m_counted = block.rows.size() < FetchBlockSize;
    m_rows.SetCount(int(block.rows.size()));
    m_rows.Place(0, std::move(block));
}

qint64 TDDSet::CountAllRows() {
    if (Counted())
        return RecordCount();
    const int count = BoundConnection().scalar(m_pages->CountText()).toInt();
    m_counted = true;
    const int read = m_rows.size();
    if (count > read) {
        emit rowsAboutToBeAdded(read, count - 1);
        m_rows.Grow(read, count - read);
        emit rowsAdded();
    }
    return RecordCount();
}

// The page that reads rows start to end of a gap: after the block before it or before
// the block after it by their sort values, from the top or from the end, or, far from
// both, by counting rows from the nearer end of the list.
KeysetPages::Page TDDSet::PageFor(int start, int end, const RowWindow::Gap& gap) const {
    const bool reversible = m_pages->Reversible();
    const bool fromBefore =
        start == gap.start && (gap.before ? m_keyed && !gap.before->lastKey.isEmpty() : start == 0);
    const bool toAfter = end == gap.end && (gap.after ? m_keyed && !gap.after->firstKey.isEmpty()
                                                      : end == m_rows.size() && reversible);
    if (fromBefore && toAfter && gap.before && gap.after)
        return m_pages->Between(gap.before->lastKey, gap.after->firstKey);
    if (fromBefore) {
        // At the end of the list a block more is asked for: rows written since the list
        // was counted are read too.
        const bool atTheEnd = !gap.after && end == m_rows.size();
        const int limit = atTheEnd ? end - start + FetchBlockSize : end - start;
        return gap.before ? m_pages->After(gap.before->lastKey, limit) : m_pages->First(limit);
    }
    if (toAfter)
        return gap.after ? m_pages->Before(gap.after->firstKey, end - start) : m_pages->Last(end - start);
    if (!reversible || start <= m_rows.size() - end)
        return m_pages->FromTop(start, end - start);
    return m_pages->FromEnd(m_rows.size() - end, end - start);
}

RowBlock TDDSet::ReadPage(const KeysetPages::Page& page) {
    QSqlQuery query = BoundConnection().exec(page.text, page.values, CommandTimeout);
    return ReadBlock(query, page.reversed);
}

// Puts the rows read for rows start to end in place. More rows than that (written since
// the list was counted) move the rows after them down; fewer (deleted) move them up.
void TDDSet::PlaceRead(int start, int end, bool reversed, RowBlock block) {
    const int read = int(block.rows.size());
    const int expected = end - start;
    if (read > expected) {
        emit rowsAboutToBeAdded(end, start + read - 1);
        m_rows.Grow(end, read - expected);
        emit rowsAdded();
    } else if (read < expected) {
        const int from = reversed ? start : start + read;
        emit rowsAboutToBeTaken(from, from + expected - read - 1);
        m_rows.Shrink(from, expected - read);
        emit rowsTaken();
    }
    m_rows.Place(start, std::move(block));
}

// Reads the block of a row the window does not hold, and lets go of the blocks farthest
// from it. A block continues the one before it where it can, or else ends at the one after
// it, so the rows of a list read page by page line up whatever other stations write.
void TDDSet::EnsureRow(int row) {
    if (!m_pages || row < 0 || row >= m_rows.size() || m_rows.Holds(row))
        return;
    const RowWindow::Gap gap = m_rows.GapAt(row);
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
    PlaceRead(start, end, page.reversed, ReadPage(page));
    m_rows.DropFar(row, m_current, HeldBlocksMax);
}
