/*
 * Tests PasswordChecks through LoginTestBed, whose scripted message service answers each password
 * box and records every box and dialog shown. Each test queues an answer first, because the check
 * shows its box during the call. It then calls CheckSystemPassword or CheckOperationPassword and
 * checks three things: the boolean result, the refusal dialogs, and what CONFIG holds under
 * section 'Sistem'.
 */
#include "PasswordChecks.h"
#include "LoginTestBed.h"
#include "PasswordHasher.h"
#include "QuotedSql.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Taken once so that every failed check can be compared against the same dialog text.
const QString kRefusal = PasswordChecks::RefusalText();

// Reads CONFIG directly rather than through the settings cache, so a test sees what was really
// written, e.g. whether a plain value was rewritten as a hash.
QString Stored(LoginTestBed& bed, const QString& key) {
    return bed.Value("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Sistem' AND KEYNAME=" + QuotedSql(key));
}

TEST(PasswordChecks, SystemPasswordAlwaysAsksAndAnEmptyOneTakesAnEmptyEntry) {
    LoginTestBed bed;
    PasswordChecks& checks = bed.services->passwords();
    bed.messages.answerText("");
    // With nothing stored, the empty entry passes, yet the box is still shown exactly once.
    EXPECT_TRUE(checks.CheckSystemPassword());
    ASSERT_EQ(bed.messages.texts(MessageKind::PasswordBox).size(), 1);
    EXPECT_EQ(bed.messages.shown().last().title, QStringLiteral("Please Enter System Password"));

    bed.messages.answerText("X");
    // A wrong entry and a cancel both fail, and each raises one refusal dialog, hence the two in
    // the list below.
    EXPECT_FALSE(checks.CheckSystemPassword());
    bed.messages.answerCancel();
    EXPECT_FALSE(checks.CheckSystemPassword());
    EXPECT_EQ(bed.messages.texts(MessageKind::MessageDialog), QStringList({kRefusal, kRefusal}));
}

TEST(PasswordChecks, PlainSystemPasswordIsReplacedByItsHash) {
    LoginTestBed bed;
    bed.sdm->Settings().WriteConfigValue("Sistem", "Sistem Şifresi", "ŞİFRE1");
    PasswordChecks& checks = bed.services->passwords();
    // This entry differs from the stored "ŞİFRE1" only by a dotless I. The comparison is exact, so
    // the check fails and the plain value stays as it was.
    bed.messages.answerText("ŞIFRE1");
    EXPECT_FALSE(checks.CheckSystemPassword());
    EXPECT_EQ(Stored(bed, "Sistem Şifresi"), "ŞİFRE1");
    bed.messages.answerText("ŞİFRE1");
    // A matching entry against a plain stored value passes and rewrites the stored value as a
    // hash.
    EXPECT_TRUE(checks.CheckSystemPassword());
    const QString stored = Stored(bed, "Sistem Şifresi");
    EXPECT_TRUE(PasswordHasher::IsHash(stored)) << stored.toStdString();
    // Clearing the cache makes the next check meet the stored hash instead of a cached plain
    // value.
    bed.sdm->Settings().ClearSettingsCache();
    bed.messages.answerText("ŞİFRE1");
    EXPECT_TRUE(checks.CheckSystemPassword());
}

TEST(PasswordChecks, OperationPasswordAsksOnlyWhenOneIsStored) {
    LoginTestBed bed;
    PasswordChecks& checks = bed.services->passwords();
    // No value is stored under this key, so the check passes without showing any box.
    EXPECT_TRUE(checks.CheckOperationPassword("Rapor Tasarıma Giriş Şifresi"));
    EXPECT_TRUE(bed.messages.texts(MessageKind::PasswordBox).isEmpty());

    bed.sdm->Settings().WriteConfigValue("Sistem", "Rapor Tasarıma Giriş Şifresi",
                                         bed.services->hasher().Hash("RAPOR"));
    bed.messages.answerText("RAPOR");
    EXPECT_TRUE(checks.CheckOperationPassword("Rapor Tasarıma Giriş Şifresi"));
    // The box title is the key followed by " Giriniz".
    EXPECT_EQ(bed.messages.shown().last().title, QStringLiteral("Rapor Tasarıma Giriş Şifresi Giriniz"));
    bed.messages.answerText("YANLIŞ");
    EXPECT_FALSE(checks.CheckOperationPassword("Rapor Tasarıma Giriş Şifresi"));
    EXPECT_EQ(bed.messages.texts(MessageKind::MessageDialog), QStringList({kRefusal}));
}

// A password that cannot be read is not an empty password.
TEST(PasswordChecks, UnreadableStoredPasswordRefuses) {
    LoginTestBed bed;
    PasswordChecks& checks = bed.services->passwords();
    // The cache is cleared before CONFIG is dropped, so the reads below really fail instead of
    // being served from memory.
    bed.sdm->Settings().ClearSettingsCache();
    bed.Exec("DROP TABLE CONFIG");
    EXPECT_FALSE(checks.CheckOperationPassword("Varnix Anahtar Uretim No Degistirme"));
    bed.messages.answerText("");
    // Even an empty entry is refused, because the stored value could not be read at all.
    EXPECT_FALSE(checks.CheckSystemPassword());
    EXPECT_EQ(bed.messages.texts(MessageKind::MessageDialog).count(kRefusal), 2);
}

} // namespace
