// The rows of a window: a new row joins the block it touches and moves the blocks after
// it, a removed one moves them back, and far blocks are let go of but never the current one.
#include "RowWindow.h"

#include <gtest/gtest.h>

namespace {
RowBlock Block(int first, int count) {
    RowBlock block;
    for (int i = 0; i < count; ++i)
        block.rows << QList<QVariant>{first + i};
    return block;
}
int Value(const RowWindow& window, int row) {
    return window.at(row).at(0).toInt();
}
} // namespace

TEST(RowWindow, InsertedAndRemovedRowsMoveTheBlocksAfterThem) {
    RowWindow window;
    window.SetCount(100);
    window.Place(0, Block(0, 10));
    window.Place(50, Block(50, 10));
    window.Place(90, Block(90, 10));

    window.insert(5, {-1});             // inside the first block
    window.insert(11, {-2});            // just after it: joins it
    window.insert(window.size(), {-3}); // after the last row
    EXPECT_EQ(window.size(), 103);
    EXPECT_EQ(Value(window, 5), -1);
    EXPECT_EQ(Value(window, 11), -2);
    EXPECT_EQ(Value(window, 52), 50);
    EXPECT_EQ(Value(window, 102), -3);
    EXPECT_FALSE(window.Holds(12));

    window.removeAt(5);
    EXPECT_EQ(Value(window, 51), 50);
    EXPECT_EQ(window.size(), 102);
    const RowWindow::Gap gap = window.GapAt(30);
    EXPECT_EQ(gap.start, 11);
    EXPECT_EQ(gap.end, 51);

    window.Shrink(20, 5); // five rows of the gap are gone
    EXPECT_EQ(Value(window, 46), 50);
    window.Grow(20, 2);
    EXPECT_EQ(Value(window, 48), 50);
    EXPECT_EQ(window.size(), 99);
}

TEST(RowWindow, FarBlocksAreDroppedButNotTheCurrentRowsOne) {
    RowWindow window;
    window.SetCount(1000);
    for (int first = 0; first < 1000; first += 100)
        window.Place(first, Block(first, 10));
    window.DropFar(505, 5, 3);
    EXPECT_EQ(window.BlockCount(), 3);
    EXPECT_TRUE(window.Holds(5));   // the current row's block
    EXPECT_TRUE(window.Holds(500)); // the one asked for
    EXPECT_TRUE(window.Holds(400) || window.Holds(600));
    EXPECT_FALSE(window.Holds(900));
}
