/*
 * Keeps a list's rows as blocks in a map keyed by each block's first row, beside the list's total
 * count. BlockOf finds a row's block, and insert, removeAt, Grow and Shrink renumber the later
 * blocks through Move so they keep their place relative to the rows. GapAt, Place and the Drop
 * methods let a reader fill and trim the holes between blocks. Every lookup relies on blocks not
 * overlapping.
 */
#include "RowWindow.h"

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>

void RowWindow::SetAll(QList<QList<QVariant>> rows) {
    clear();
    count_ = int(rows.size());
    if (count_ > 0)
        blocks_.emplace(0, RowBlock{std::move(rows), {}, {}});
}

void RowWindow::SetCount(int count) {
    clear();
    count_ = count;
}

void RowWindow::clear() {
    blocks_.clear();
    count_ = 0;
}

RowWindow::Blocks::iterator RowWindow::BlockOf(int row) {
    // upper_bound gives the first block starting after row, so only the one before it can hold
    // row; e.g. with blocks at 0 (50 rows) and 200, row 120 steps back to 0 and 120 >= 50 gives
    // not held.
    auto block = blocks_.upper_bound(row);
    if (block == blocks_.begin())
        return blocks_.end();
    --block;
    return row < block->first + block->second.rows.size() ? block : blocks_.end();
}

RowWindow::Blocks::const_iterator RowWindow::BlockOf(int row) const {
    return const_cast<RowWindow*>(this)->BlockOf(row);
}

bool RowWindow::Holds(int row) const {
    return BlockOf(row) != blocks_.end();
}

QList<QVariant>& RowWindow::operator[](int row) {
    const auto block = BlockOf(row);
    if (block == blocks_.end())
        throw std::out_of_range("row not held");
    return block->second.rows[row - block->first];
}

const QList<QVariant>& RowWindow::at(int row) const {
    return const_cast<RowWindow*>(this)->operator[](row);
}

// Blocks from row on start by rows later (earlier when negative).
void RowWindow::Move(int from, int by) {
    Blocks moved;
    for (auto block = blocks_.lower_bound(from); block != blocks_.end();)
        moved.emplace(block->first + by, std::move(block->second)), block = blocks_.erase(block);
    blocks_.merge(moved);
}

void RowWindow::insert(int row, const QList<QVariant>& values) {
    // The block holding the row, or the one that ends just before it, takes the new row.
    auto block = BlockOf(row);
    if (block == blocks_.end() && row > 0)
        block = BlockOf(row - 1);
    // When the chosen block starts exactly at row, Move begins one later, so that block stays
    // keyed at row and grows instead of being erased and re-keyed, which would invalidate the
    // iterator; e.g. blocks at 0 (10 rows) and 10, insert at 10: the block at 10 gains a row and
    // keeps its key.
    Move(row + (block != blocks_.end() && block->first == row ? 1 : 0), 1);
    ++count_;
    if (block == blocks_.end())
        blocks_.emplace(row, RowBlock{{values}, {}, {}});
    else
        block->second.rows.insert(row - block->first, values);
}

void RowWindow::removeAt(int row) {
    auto block = BlockOf(row);
    if (block == blocks_.end())
        throw std::out_of_range("row not held");
    const int start = block->first;
    block->second.rows.removeAt(row - start);
    // An emptied block is erased so that no block with zero rows stays in the map.
    if (block->second.rows.isEmpty())
        blocks_.erase(block);
    // Blocks starting after the removed row move up one; the block that held it keeps its first
    // row.
    Move(row + 1, -1);
    --count_;
}

RowWindow::Gap RowWindow::GapAt(int row) const {
    // With no blocks around, the gap spans the whole list, [0, count).
    Gap gap{0, count_, nullptr, nullptr};
    auto next = blocks_.upper_bound(row);
    if (next != blocks_.end()) {
        gap.end = next->first;
        gap.after = &next->second;
    }
    if (next != blocks_.begin()) {
        const auto previous = std::prev(next);
        gap.start = previous->first + int(previous->second.rows.size());
        gap.before = &previous->second;
    }
    return gap;
}

void RowWindow::Place(int start, RowBlock block) {
    if (!block.rows.isEmpty())
        blocks_.emplace(start, std::move(block));
}

void RowWindow::Grow(int row, int count) {
    Move(row, count);
    count_ += count;
}

void RowWindow::Shrink(int row, int count) {
    Move(row + count, -count);
    count_ -= count;
}

void RowWindow::DropFrom(int row) {
    blocks_.erase(blocks_.lower_bound(row), blocks_.end());
}

void RowWindow::DropFar(int near, int keep, int maxBlocks) {
    while (int(blocks_.size()) > maxBlocks) {
        auto farthest = blocks_.end();
        int distance = -1;
        for (auto block = blocks_.begin(); block != blocks_.end(); ++block) {
            const int first = block->first;
            const int last = first + int(block->second.rows.size()) - 1;
            if (keep >= first && keep <= last)
                continue;
            // Distance 0 means the block contains near; e.g. near 500 puts a block of rows
            // 100..149 at 351 and one starting at 600 at 100, so the first goes first.
            const int away = near < first ? first - near : near > last ? near - last : 0;
            if (away > distance) {
                distance = away;
                farthest = block;
            }
        }
        // Only blocks holding keep are left, so no more can be dropped even above maxBlocks.
        if (farthest == blocks_.end())
            return;
        blocks_.erase(farthest);
    }
}
