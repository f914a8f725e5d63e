/*
 * Tests PasswordHasher's Hash and Verify at the Minimal cost so each hash stays quick. Verify has
 * three outcomes. Yes means a hash, or an empty stored value, matched. YesStoredInClear means a
 * plain stored value equalled the entry. No covers everything else.
 */
#include "PasswordHasher.h"

#include <gtest/gtest.h>

namespace {

// The cost a hash was made at does not limit verification: a hasher at the Interactive cost still
// verifies it.
PasswordHasher FastHasher() {
    return PasswordHasher(PasswordHashCost::Minimal());
}

TEST(PasswordHasher, HashIsSaltedArgon2idAndVerifies) {
    const PasswordHasher hasher = FastHasher();
    const QString first = hasher.Hash("GİZLİ");
    const QString second = hasher.Hash("GİZLİ");
    EXPECT_TRUE(first.startsWith("$argon2id$"));
    // Two hashes of the same entry must differ.
    EXPECT_NE(first, second) << "each hash carries its own salt";
    EXPECT_FALSE(first.contains("GİZLİ"));
    EXPECT_EQ(hasher.Verify(first, "GİZLİ"), PasswordMatch::Yes);
    EXPECT_EQ(hasher.Verify(second, "GİZLİ"), PasswordMatch::Yes);
    EXPECT_EQ(hasher.Verify(first, "GIZLI"), PasswordMatch::No);
    EXPECT_EQ(hasher.Verify(first, ""), PasswordMatch::No);
}

TEST(PasswordHasher, HashMadeAtOneCostVerifiesAtAnother) {
    const QString stored = FastHasher().Hash("1234");
    EXPECT_EQ(PasswordHasher(PasswordHashCost::Interactive()).Verify(stored, "1234"), PasswordMatch::Yes);
}

TEST(PasswordHasher, StoredValuesOfEveryKind) {
    struct Case {
        QString stored;
        QString entry;
        PasswordMatch expected;
    };
    // Empty stored matches only an empty entry. Plain text matches exactly, case included. A
    // "$argon2id$" text that does not parse is No even against itself, so it is never taken as
    // clear text.
    const Case cases[] = {
        {"", "", PasswordMatch::Yes},
        {"", "X", PasswordMatch::No},
        {"ABC", "ABC", PasswordMatch::YesStoredInClear},
        {"ABC", "abc", PasswordMatch::No},
        {"ABC", "", PasswordMatch::No},
        {"$argon2id$broken", "$argon2id$broken", PasswordMatch::No},
    };
    const PasswordHasher hasher = FastHasher();
    for (const Case& c : cases)
        EXPECT_EQ(hasher.Verify(c.stored, c.entry), c.expected)
            << c.stored.toStdString() << " / " << c.entry.toStdString();
}

TEST(PasswordHasher, EmptyPasswordStaysEmpty) {
    // Hashing an empty password gives a null string, so an empty password is stored as empty.
    EXPECT_EQ(FastHasher().Hash(""), QString());
}

} // namespace
