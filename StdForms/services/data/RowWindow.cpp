#include "RowWindow.h"

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>

void RowWindow::SetAll(QList<QList<QVariant>> rows) {
    clear();
    m_count = int(rows.size());
    if (m_count > 0)
        m_blocks.emplace(0, RowBlock{std::move(rows), {}, {}});
}

void RowWindow::SetCount(int count) {
    clear();
    m_count = count;
}

void RowWindow::clear() {
    m_blocks.clear();
    m_count = 0;
}

RowWindow::Blocks::iterator RowWindow::BlockOf(int row) {
    auto block = m_blocks.upper_bound(row);
    if (block == m_blocks.begin())
        return m_blocks.end();
    --block;
    return row < block->first + block->second.rows.size() ? block : m_blocks.end();
}

RowWindow::Blocks::const_iterator RowWindow::BlockOf(int row) const {
    return const_cast<RowWindow*>(this)->BlockOf(row);
}

bool RowWindow::Holds(int row) const {
    return BlockOf(row) != m_blocks.end();
}

QList<QVariant>& RowWindow::operator[](int row) {
    const auto block = BlockOf(row);
    if (block == m_blocks.end())
        throw std::out_of_range("row not held");
    return block->second.rows[row - block->first];
}

const QList<QVariant>& RowWindow::at(int row) const {
    return const_cast<RowWindow*>(this)->operator[](row);
}

// Blocks from row on start by rows later (earlier when negative).
void RowWindow::Move(int from, int by) {
    Blocks moved;
    for (auto block = m_blocks.lower_bound(from); block != m_blocks.end();)
        moved.emplace(block->first + by, std::move(block->second)), block = m_blocks.erase(block);
    m_blocks.merge(moved);
}

void RowWindow::insert(int row, const QList<QVariant>& values) {
    // The block holding the row, or the one that ends just before it, takes the new row.
    auto block = BlockOf(row);
    if (block == m_blocks.end() && row > 0)
        block = BlockOf(row - 1);
    Move(row + (block != m_blocks.end() && block->first == row ? 1 : 0), 1);
    ++m_count;
    if (block == m_blocks.end())
        m_blocks.emplace(row, RowBlock{{values}, {}, {}});
    else
        block->second.rows.insert(row - block->first, values);
}

void RowWindow::removeAt(int row) {
    auto block = BlockOf(row);
    if (block == m_blocks.end())
        throw std::out_of_range("row not held");
    const int start = block->first;
    block->second.rows.removeAt(row - start);
    if (block->second.rows.isEmpty())
        m_blocks.erase(block);
    Move(row + 1, -1);
    --m_count;
}

RowWindow::Gap RowWindow::GapAt(int row) const {
    Gap gap{0, m_count, nullptr, nullptr};
    auto next = m_blocks.upper_bound(row);
    if (next != m_blocks.end()) {
        gap.end = next->first;
        gap.after = &next->second;
    }
    if (next != m_blocks.begin()) {
        const auto previous = std::prev(next);
        gap.start = previous->first + int(previous->second.rows.size());
        gap.before = &previous->second;
    }
    return gap;
}

void RowWindow::Place(int start, RowBlock block) {
    if (!block.rows.isEmpty())
        m_blocks.emplace(start, std::move(block));
}

void RowWindow::Grow(int row, int count) {
    Move(row, count);
    m_count += count;
}

void RowWindow::Shrink(int row, int count) {
    Move(row + count, -count);
    m_count -= count;
}

void RowWindow::DropFar(int near, int keep, int maxBlocks) {
    while (int(m_blocks.size()) > maxBlocks) {
        auto farthest = m_blocks.end();
        int distance = -1;
        for (auto block = m_blocks.begin(); block != m_blocks.end(); ++block) {
            const int first = block->first;
            const int last = first + int(block->second.rows.size()) - 1;
            if (keep >= first && keep <= last)
                continue;
            const int away = near < first ? first - near : near > last ? near - last : 0;
            if (away > distance) {
                distance = away;
                farthest = block;
            }
        }
        if (farthest == m_blocks.end())
            return;
        m_blocks.erase(farthest);
    }
}
