/*
 * Tests GuestKeyChecks::check, which turns the text fields of a guest key form into a
 * CheckedGuestKey or returns the message of the first check that fails. Each table case starts
 * from a form that passes, changes one or two fields, and expects either a message or an empty
 * string when the form must still pass. The other tests look at the numbers, checkout and option
 * bits of a passed form, and at the twenty-minute time code.
 */
#include "GuestKeyChecks.h"

#include <gtest/gtest.h>

namespace {

// A form that passes every check: an original key for room 101, checkout 15.07.2030 13:45.
GuestKeyForm validOriginal() {
    GuestKeyForm form;
    form.slotText = "2";
    form.roomText = "101";
    form.keyNumberText = "1";
    form.productionNumberText = "7";
    form.dayText = "15";
    form.monthText = "7";
    form.yearText = "2030";
    form.hourText = "13";
    form.minuteText = "45";
    form.roomHolderFlag = 1;
    form.guestKey = 0;
    return form;
}

QString failureOf(const GuestKeyForm& form) {
    const auto result = GuestKeyChecks::check(form);
    // A passed form gives an empty string, which matches the cases whose message is empty.
    return std::holds_alternative<QString>(result) ? std::get<QString>(result) : QString();
}

struct FailureCase {
    const char* name;
    void (*change)(GuestKeyForm&);
    // The change function edits the valid form in place before the check runs.
    const char* message; // empty: the form must pass
};

// The cases pin down these ranges: a room that is not negative and at most 65535, a key number of
// at most 63 in copy mode where 1 is refused, exactly 1 for an original key, a production number
// of 0..63, a day of 1..31, a month of at most 12, a year of 2006..9999, an hour below 24 and a
// minute below 60.
const FailureCase failureCases[] = {
    {"room not a number", [](GuestKeyForm& f) { f.roomText = "10A"; }, "Oda no hatalı!"},
    {"room above two bytes", [](GuestKeyForm& f) { f.roomText = "65536"; }, "Oda no hatalı!"},
    {"room at two bytes", [](GuestKeyForm& f) { f.roomText = "65535"; }, ""},
    {"room negative", [](GuestKeyForm& f) { f.roomText = "-1"; }, "Oda no hatalı!"},
    {"key not a number", [](GuestKeyForm& f) { f.keyNumberText = ""; }, "Anahtar no hatalı!"},
    {"key above six bits",
     [](GuestKeyForm& f) {
         f.copyMode = true;
         f.keyNumberText = "64";
     },
     "Anahtar no hatalı!"},
    {"copy key at six bits",
     [](GuestKeyForm& f) {
         f.copyMode = true;
         f.keyNumberText = "63";
     },
     ""},
    {"copy key number 1", [](GuestKeyForm& f) { f.copyMode = true; },
     "Kopya anahtar için anahtar no hatalı!"},
    {"share stay room 101", [](GuestKeyForm& f) { f.roomHolderFlag = 0; },
     "Share Odaya Ana Anahtar kayıt edilemez."},
    {"share stay room 912",
     [](GuestKeyForm& f) {
         // Unlike room 101, rooms 912 and 999 pass with roomHolderFlag 0, and so does a copy key
         // for room 101.
         f.roomHolderFlag = 0;
         f.roomText = "912";
     },
     ""},
    {"share stay room 999",
     [](GuestKeyForm& f) {
         f.roomHolderFlag = 0;
         f.roomText = "999";
     },
     ""},
    {"share stay copy key",
     [](GuestKeyForm& f) {
         f.roomHolderFlag = 0;
         f.copyMode = true;
         f.keyNumberText = "2";
     },
     ""},
    {"original key number 2", [](GuestKeyForm& f) { f.keyNumberText = "2"; },
     "Asıl anahtar için anahtar no 1 olmalı!"},
    {"production 64", [](GuestKeyForm& f) { f.productionNumberText = "64"; }, "Üretim no hatalı!"},
    {"production 63", [](GuestKeyForm& f) { f.productionNumberText = "63"; }, ""},
    {"production empty", [](GuestKeyForm& f) { f.productionNumberText = ""; }, "Üretim no hatalı!"},
    {"day 0", [](GuestKeyForm& f) { f.dayText = "0"; }, "Ayrılış tarihi günü hatalı!"},
    {"day 32", [](GuestKeyForm& f) { f.dayText = "32"; }, "Ayrılış tarihi günü hatalı!"},
    {"month 13", [](GuestKeyForm& f) { f.monthText = "13"; }, "Ayrılış tarihi ayı hatalı!"},
    {"year 2005", [](GuestKeyForm& f) { f.yearText = "2005"; }, "Ayrılış tarihi yılı hatalı!"},
    {"year 2006", [](GuestKeyForm& f) { f.yearText = "2006"; }, ""},
    {"year 10000", [](GuestKeyForm& f) { f.yearText = "10000"; }, "Ayrılış tarihi yılı hatalı!"},
    {"hour 24", [](GuestKeyForm& f) { f.hourText = "24"; }, "Ayrılış tarihi saati hatalı!"},
    {"minute 60", [](GuestKeyForm& f) { f.minuteText = "60"; }, "Ayrılış tarihi dakikası hatalı!"},
    {"day 31 of month 2",
     [](GuestKeyForm& f) {
         // 31 February is within each field's range, so only building the date fails, giving the
         // combined date-or-time message. A negative hour ends in the same message rather than the
         // hour message.
         f.dayText = "31";
         f.monthText = "2";
     },
     "Ayrılış tarihi veya saati hatalı!"},
    {"negative hour", [](GuestKeyForm& f) { f.hourText = "-1"; }, "Ayrılış tarihi veya saati hatalı!"},
    {"no guest selection", [](GuestKeyForm& f) { f.guestKey.reset(); }, "Misafir Secilmedi !"},
    // The first failing check wins: the room is refused before the date is looked at.
    {"room before date",
     [](GuestKeyForm& f) {
         f.roomText = "x";
         f.dayText = "0";
     },
     "Oda no hatalı!"},
};

class GuestKeyChecksCase : public testing::TestWithParam<FailureCase> {};

TEST_P(GuestKeyChecksCase, GivesTheMessageOfTheFirstFailingCheck) {
    GuestKeyForm form = validOriginal();
    GetParam().change(form);
    EXPECT_EQ(failureOf(form), QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Checks, GuestKeyChecksCase, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'. The cast keeps isalnum defined for
                             // bytes above 127.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(GuestKeyChecks, PassedFormCarriesNumbersCheckoutAndOptionBits) {
    GuestKeyForm form = validOriginal();
    // The room text is trimmed before it is read.
    form.roomText = " 101 ";
    // Option i sets bit i, so true, false, true, false, true gives 1 + 4 + 16 = 21.
    form.options = {true, false, true, false, true};
    const auto key = std::get<CheckedGuestKey>(GuestKeyChecks::check(form));
    EXPECT_EQ(key.slot, 2);
    EXPECT_EQ(key.roomText, "101");
    EXPECT_EQ(key.roomNumber, 101);
    EXPECT_EQ(key.keyNumber, 1);
    EXPECT_EQ(key.productionNumber, 7);
    EXPECT_EQ(key.checkout, QDateTime(QDate(2030, 7, 15), QTime(13, 45)));
    EXPECT_EQ(key.options, 1 + 4 + 16);
    // 13:45 gives 13 × 3 + 45 / 20 = 39 + 2 = 41, and the key keeps 13:40.
    EXPECT_EQ(key.checkoutTimeCode(), 41);
    EXPECT_EQ(key.keyTime(), QTime(13, 40));
}

// Every case fits code = hour × 3 + minute / 20 rounded down, with the key time at minute (code
// mod 3) × 20. For example, 23:59 gives 69 + 2 = 71 and a key time of 23:40.
TEST(GuestKeyChecks, CheckoutMinutesAreKeptInStepsOfTwenty) {
    struct {
        int hour, minute, code;
        QTime onKey;
    } cases[] = {{11, 55, 35, QTime(11, 40)},
                 {0, 0, 0, QTime(0, 0)},
                 {23, 59, 71, QTime(23, 40)},
                 {12, 20, 37, QTime(12, 20)}};
    for (const auto& c : cases) {
        GuestKeyForm form = validOriginal();
        form.hourText = QString::number(c.hour);
        form.minuteText = QString::number(c.minute);
        const auto key = std::get<CheckedGuestKey>(GuestKeyChecks::check(form));
        EXPECT_EQ(key.checkoutTimeCode(), c.code) << c.hour << ":" << c.minute;
        EXPECT_EQ(key.keyTime(), c.onKey) << c.hour << ":" << c.minute;
    }
}

TEST(GuestKeyChecks, SlotThatIsNotANumberIsAProgramFault) {
    GuestKeyForm form = validOriginal();
    form.slotText = "";
    // An unreadable slot does not produce a message: check throws std::invalid_argument instead.
    EXPECT_THROW(GuestKeyChecks::check(form), std::invalid_argument);
}

} // namespace
