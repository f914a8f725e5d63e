/*
 * Checks the slot-numbered line list behind the key list. Slots count from 1 and 0 means nothing
 * is selected. The first line appended to an empty list becomes selected, clear drops both lines
 * and selection, and setLine replaces only existing slots.
 */
#include "KeyInfoList.h"

#include <gtest/gtest.h>

TEST(KeyInfoList, FirstAppendedLineIsSelected) {
    KeyInfoList list;
    EXPECT_EQ(list.selectedSlot(), 0);
    for (const char* text : {"   ---", "b", "c", "d"})
        list.appendLine(text);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.selectedSlot(), 1);
    EXPECT_EQ(list.line(1), "   ---");
    EXPECT_EQ(list.line(4), "d");
}

TEST(KeyInfoList, ClearDropsLinesAndSelection) {
    KeyInfoList list;
    list.appendLine("a");
    list.appendLine("b");
    list.selectSlot(2);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selectedSlot(), 0);
    list.appendLine("again");
    EXPECT_EQ(list.selectedSlot(), 1);
}

TEST(KeyInfoList, SetLineReplacesInPlaceAndIgnoresMissingSlots) {
    KeyInfoList list;
    for (const char* text : {"a", "b", "c", "d"})
        list.appendLine(text);
    list.setLine(3, "   ---");
    // Slots 5 and 0 lie outside the four lines, so both calls change nothing.
    list.setLine(5, "nowhere");
    list.setLine(0, "nowhere");
    EXPECT_EQ(list.lines(), QStringList({"a", "b", "   ---", "d"}));
}
