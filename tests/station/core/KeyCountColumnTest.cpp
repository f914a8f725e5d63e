/*
 * Checks how a key count column setting is resolved against the hotel schema: any non-blank
 * setting counts as configured, and only a plain column name that RES has is usable, matched
 * regardless of case. Expressions, separators, brackets, a leading digit and unknown names are
 * refused with a reason.
 */
#include "KeyCountColumn.h"
#include "SqlConnection.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCountColumn, OnlyAPlainColumnNameThatResHasIsUsed) {
    TestDatabase database(TestDatabase::Content::HotelSchema);
    SqlConnection db(database.parameters());
    struct {
        const char* setting;
        bool configured;
        bool usable;
    } cases[] = {
        {"EK3", true, true},
        {"ek3", true, true},
        {"", false, false},
        {"NOSUCH", true, false},
        {"EK3 = 9, ANAHTAR", true, false},
        {"EK3;DROP TABLE RES", true, false},
        {"[EK3]", true, false},
        {"3EK", true, false},
    };
    // Every result is settled, and it carries a reason exactly when a configured setting is
    // refused.
    for (const auto& c : cases) {
        const KeyCountColumn column = KeyCountColumn::resolve(db, QString::fromUtf8(c.setting));
        EXPECT_EQ(column.isConfigured(), c.configured) << c.setting;
        EXPECT_EQ(column.isUsable(), c.usable) << c.setting;
        EXPECT_EQ(column.reason().isEmpty(), c.usable || !c.configured) << c.setting;
        EXPECT_TRUE(column.isSettled()) << c.setting;
    }
}

} // namespace
