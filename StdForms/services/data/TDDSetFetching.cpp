// The framework dataset's reading in blocks: a list of a million rows shows its first
// rows at once and reads the next ones as the user scrolls to them.
#include "TDDSet.h"

#include "SqlConnection.h"
#include "TVelmoraDB.h"

QString TDDSet::BlockText(int offset, int size) const {
    return m_commandText + QStringLiteral(" LIMIT %1 OFFSET %2").arg(size).arg(offset);
}

// A block is as large as all the rows read before it (the first ones FetchBlockSize):
// the database reads past every OFFSET again, so walking to the end of a long list
// (End, a search, marking every row) costs a few statements instead of one per block.
int TDDSet::NextBlockSize() const {
    return qMax(FetchBlockSize, m_fetched);
}

QList<QList<QVariant>> TDDSet::ReadBlock(QSqlQuery& query) {
    QList<QList<QVariant>> rows;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(m_sources.size());
        for (int i = 0; i < m_sources.size(); ++i)
            row << StoredValue(i, query.value(m_sources[i]));
        rows << row;
    }
    query.finish();
    return rows;
}

void TDDSet::FetchMore() {
    if (!m_canFetchMore)
        return;
    // A block that cannot be read (a lost connection) ends the reading instead of being
    // asked for again at every scroll; the list is read afresh when it is filtered again.
    m_canFetchMore = false;
    const int size = NextBlockSize();
    QSqlQuery query = BoundConnection().exec(BlockText(m_fetched, size), CommandTimeout);
    const QList<QList<QVariant>> rows = ReadBlock(query);
    m_fetched += int(rows.size());
    m_canFetchMore = rows.size() == size;
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    emit rowsAboutToBeFetched(first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    if (m_current < 0)
        m_current = 0;
    m_eof = false;
    emit rowsFetched();
}

qint64 TDDSet::CountAllRows() {
    if (!m_canFetchMore)
        return RecordCount();
    return BoundConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (") + m_commandText + QStringLiteral(") C"))
        .toLongLong();
}
