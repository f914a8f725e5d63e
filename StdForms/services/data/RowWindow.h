#pragma once
// The rows of a dataset as a window onto the database: how many rows the list holds
// in all, and the blocks of them read so far, each where it stands in the list. A
// short list is one block; a long one keeps only the blocks near where the user is,
// so memory stays the same whatever the length of the list. Each block keeps the
// sort values of its first and last row as they were read, so that the rows before
// and after it are read by those values instead of by counting rows.
#include <QList>
#include <QVariant>
#include <map>

struct RowBlock {
    QList<QList<QVariant>> rows;
    QVariantList firstKey; // sort values of the first row as read; empty: not known
    QVariantList lastKey;
};

class RowWindow {
public:
    // Every row of a short list in one block.
    void SetAll(QList<QList<QVariant>> rows);
    // A list of count rows of which none is held yet.
    void SetCount(int count);
    void clear();

    int size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    bool Holds(int row) const;
    // A row that is held.
    QList<QVariant>& operator[](int row);
    const QList<QVariant>& operator[](int row) const { return at(row); }
    const QList<QVariant>& at(int row) const;

    // A row inserted into the list (a new record): it joins the block it touches, or
    // stands in one of its own.
    void insert(int row, const QList<QVariant>& values);
    void removeAt(int row);

    // The rows not held around a row that is not held: [start, end), with the blocks on
    // either side of it (nullptr at the ends of the list).
    struct Gap {
        int start = 0;
        int end = 0;
        const RowBlock* before = nullptr;
        const RowBlock* after = nullptr;
    };
    Gap GapAt(int row) const;
    // Rows read for a gap, from start on; they must fit into the gap.
    void Place(int start, RowBlock block);
    // Room for count rows made at row (the rows from there on move down), or count rows
    // at row taken out of a gap (the rows after them move up).
    void Grow(int row, int count);
    void Shrink(int row, int count);

    int BlockCount() const { return int(blocks_.size()); }
    // Lets go of the blocks from row on (the rows stay counted).
    void DropFrom(int row);
    // Drops the blocks farthest from row near until at most maxBlocks remain; the block
    // holding row keep stays.
    void DropFar(int near, int keep, int maxBlocks);

private:
    using Blocks = std::map<int, RowBlock>; // first row -> block
    Blocks::iterator BlockOf(int row);
    Blocks::const_iterator BlockOf(int row) const;
    void Move(int from, int by);

    Blocks blocks_;
    int count_ = 0;
};
