// Coded columns shown as words: the word of each stored value, and the codes a typed word
// stands for in the filter box.
#include "ValueWords.h"

#include <gtest/gtest.h>

namespace {

const ValueWords Results({{1, QStringLiteral("Yazıldı")},
                          {2, QStringLiteral("Yazılamadı")},
                          {3, QStringLiteral("Yazıldı ve doğrulandı")},
                          {4, QStringLiteral("Doğrulanamadı")}});

TEST(ValueWords, StoredValuesReadAsTheirWords) {
    EXPECT_EQ(Results.Text(3), QStringLiteral("Yazıldı ve doğrulandı"));
    EXPECT_EQ(Results.Text(QStringLiteral("2")), QStringLiteral("Yazılamadı"));
    EXPECT_EQ(Results.Text(QVariant()), QString());
    EXPECT_EQ(Results.Text(9), QString());
}

TEST(ValueWords, ATypedWordStandsForTheCodesOfTheWordsItBegins) {
    const struct {
        const char* typed;
        const char* condition; // empty: the box compares with the code itself
    } cases[] = {
        {"Yazıldı", "[SONUC] IN (1,3)"},
        {"YAZILAMADI", "[SONUC] IN (2)"},
        {"yazıldı ve", "[SONUC] IN (3)"},
        {" doğ", "[SONUC] IN (4)"},
        {"yazildi", "1=0"}, // a dotted i is another letter in Turkish
        {"Silindi", "1=0"},
        {"3", ""},
        {"", ""},
        // operators work on words as on numbers; a number with an operator is the box's
        {"=Yazıldı", "[SONUC] IN (1,3)"},
        {"<>yazılamadı", "[SONUC] NOT IN (2)"},
        {">=Doğ", "[SONUC] >= 4"},
        {"<Yazılamadı", "[SONUC] < 2"},
        {">Yazıldı", ""}, // an order on a word of two codes: refused by the box
        {"=Silindi", "1=0"},
        {"=1", ""},
        {">=1", ""},
        {"<>0", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QString> condition =
            Results.Condition(QStringLiteral("SONUC"), QString::fromUtf8(c.typed));
        EXPECT_EQ(condition.value_or(QString()), QString::fromUtf8(c.condition)) << c.typed;
        EXPECT_EQ(condition.has_value(), *c.condition != '\0') << c.typed;
    }
}

} // namespace
