/*
 * Tests UserLogin, the service behind the login form. Prepare readies it and returns the code to
 * offer. Ok checks code and password, fills sdm->CurrentUser on success, and raises InputFailure
 * naming the message and the edit to focus. Cancel asks whether to exit. Tests answer through the
 * bed's scripted messages and read the USER table directly to see what Ok wrote.
 */
#include "UserLogin.h"
#include "CurrentUserState.h"
#include "InputFailure.h"
#include "LoginTestBed.h"
#include "PasswordHasher.h"
#include "TVelmoraDB.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The text and the edit of the failure an "&Ok" raises; empty text when it passed.
InputFailure OkFailure(UserLogin& login, const QString& code, const QString& password) {
    // Calls Ok with an empty third argument and a false last flag, turning a thrown InputFailure
    // into a value so tests can compare its text and field.
    try {
        login.Ok(code, password, QString(), false);
    } catch (const InputFailure& failure) {
        return failure;
    }
    return InputFailure(QString());
}

// The first Ok on an empty USER table creates GENEL as a group row (YGRUBU 1) and S as its member,
// and shows FirstUserMessage. It still refuses ANY.
TEST(UserLogin, EmptyUserTableCreatesGenelAndSThenOnlySLogsIn) {
    LoginTestBed bed;
    UserLogin& login = bed.services->login();
    login.Prepare();
    EXPECT_EQ(OkFailure(login, "ANY", "").text(), QStringLiteral("Wrong User Code !"));
    EXPECT_TRUE(bed.messages.texts(MessageKind::MessageDialog).contains(UserLogin::FirstUserMessage()));
    EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM [USER]"), "2");
    EXPECT_EQ(bed.Value("SELECT YGRUBU FROM [USER] WHERE KODU='GENEL'"), "1");
    EXPECT_EQ(bed.Value("SELECT GRUBU FROM [USER] WHERE KODU='S'"), "GENEL");

    // The group cannot log in; S logs in with an empty password and the group's level.
    EXPECT_EQ(OkFailure(login, "GENEL", "").text(), QStringLiteral("Wrong User Code !"));
    // S has an empty password, so any other entry fails on the password edit.
    EXPECT_EQ(OkFailure(login, "S", "X").field(), UserLogin::PasswordEdit);
    // Cleared so that the check at the end sees only messages shown after this point.
    bed.messages.clearShown();
    EXPECT_EQ(login.Ok("S", "", QString(), false), UserLogin::OkResult::LoggedIn);
    const CurrentUserState& user = bed.sdm->CurrentUser;
    EXPECT_TRUE(user.loggedIn);
    EXPECT_EQ(user.code, "S");
    EXPECT_EQ(user.group, "GENEL");
    EXPECT_EQ(user.name, "Supervisor");
    // S gets level 7 from its group GENEL.
    EXPECT_EQ(user.rightsLevel, 7);
    EXPECT_FALSE(bed.messages.texts(MessageKind::MessageDialog).contains(UserLogin::FirstUserMessage()))
        << "the first users are made once";
}

// A user query that fails must not pass as an empty user table: no supervisor appears.
TEST(UserLogin, FailedUserQueryCreatesNoFirstUsers) {
    LoginTestBed bed;
    // [USER] becomes a view whose reads fail while inserts still reach USER_BASE. If a failed read
    // counted as an empty table, S and GENEL would land in USER_BASE.
    bed.Exec("ALTER TABLE [USER] RENAME TO USER_BASE");
    if (LoginTestBed::OnServer()) {
        // Reading fails (division by zero), writing goes through to the base table.
        bed.Exec(
            "CREATE VIEW \"user\" AS SELECT * FROM user_base WHERE 1/(SELECT COUNT(*)*0 FROM user_base) = 1");
    } else {
        // json('broken') makes each read of the view fail, and the INSTEAD OF INSERT trigger
        // passes inserts on to USER_BASE.
        bed.Exec("CREATE VIEW [USER] AS SELECT USER_BASE.* FROM USER_BASE, (SELECT json('broken') AS J)");
        bed.Exec("CREATE TRIGGER USER_INSERT INSTEAD OF INSERT ON [USER] BEGIN "
                 "INSERT INTO USER_BASE (KODU,ADI,GRUBU,YETKISI,YGRUBU) VALUES "
                 "(NEW.KODU,NEW.ADI,NEW.GRUBU,NEW.YETKISI,NEW.YGRUBU); END");
    }
    UserLogin& login = bed.services->login();
    EXPECT_EQ(OkFailure(login, "S", "").text(), QStringLiteral("Wrong User Code !"));
    // No row was inserted, so the failed query was not taken for an empty table.
    EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM USER_BASE"), "0");
    EXPECT_FALSE(bed.messages.texts(MessageKind::MessageDialog).contains(UserLogin::FirstUserMessage()));
    EXPECT_FALSE(bed.sdm->CurrentUser.loggedIn);
}

TEST(UserLogin, RightsLevelComesFromTheGroup) {
    LoginTestBed bed;
    // G is MEMBER's group with level 2. MEMBER logs in at 2, not its own 7. ALONE has no group, so
    // its group is its own code and its level is its own 4.
    bed.AddUser("G", "", 2, {}, true);
    bed.AddUser("MEMBER", "", 7, "G");
    bed.AddUser("ALONE", "", 4);
    struct Case {
        QString code;
        int level;
        QString group;
    };
    for (const Case& c : {Case{"MEMBER", 2, "G"}, Case{"ALONE", 4, "ALONE"}}) {
        bed.LogIn(c.code, "");
        EXPECT_EQ(bed.sdm->CurrentUser.rightsLevel, c.level) << c.code.toStdString();
        EXPECT_EQ(bed.sdm->CurrentUser.group, c.group) << c.code.toStdString();
    }
}

TEST(UserLogin, PasswordsAreCheckedByHashAndPlainTextIsReplaced) {
    LoginTestBed bed;
    PasswordHasher& hasher = bed.services->hasher();
    // Three kinds of stored password: a hash, plain text and a null value.
    bed.AddUser("HASHED", hasher.Hash("GİZLİ"), 5);
    bed.AddUser("PLAIN", "ESKİ", 5);
    bed.AddUser("NOPASS", QString(), 5);
    UserLogin& login = bed.services->login();
    login.Prepare();

    // GIZLI differs from GİZLİ only in the dotted capitals, so it is refused.
    EXPECT_EQ(OkFailure(login, "HASHED", "GIZLI").text(), QStringLiteral("Wrong User Password !"));
    EXPECT_EQ(OkFailure(login, "HASHED", "GİZLİ").text(), QString());
    EXPECT_EQ(OkFailure(login, "NOPASS", "X").field(), UserLogin::PasswordEdit);
    EXPECT_EQ(OkFailure(login, "NOPASS", "").text(), QString());

    // A refusal leaves the plain password untouched; only the matching entry below rewrites it as
    // a hash.
    EXPECT_EQ(OkFailure(login, "PLAIN", "ESKI").field(), UserLogin::PasswordEdit);
    EXPECT_EQ(bed.Value("SELECT SIFRESI FROM [USER] WHERE KODU='PLAIN'"), "ESKİ")
        << "unchanged after a refusal";
    EXPECT_EQ(OkFailure(login, "PLAIN", "ESKİ").text(), QString());
    const QString stored = bed.Value("SELECT SIFRESI FROM [USER] WHERE KODU='PLAIN'");
    EXPECT_TRUE(PasswordHasher::IsHash(stored)) << stored.toStdString();
    EXPECT_EQ(hasher.Verify(stored, "ESKİ"), PasswordMatch::Yes);
    EXPECT_EQ(OkFailure(login, "PLAIN", "ESKİ").text(), QString()) << "the hash lets him in again";
}

TEST(UserLogin, CodeChecksAndFocus) {
    LoginTestBed bed;
    bed.AddUser("U", "", 3);
    UserLogin& login = bed.services->login();
    login.Prepare();
    // An empty code fails with its own message and sends focus back to the code edit.
    const InputFailure empty = OkFailure(login, "", "");
    EXPECT_EQ(empty.text(), QStringLiteral("Kullanıcı Kodunu Giriniz"));
    EXPECT_EQ(empty.field(), UserLogin::CodeEdit);
    // A true last argument stands for Enter in the code edit. Ok then returns MoveToPassword and
    // logs no one in.
    EXPECT_EQ(login.Ok("U", "", QString(), true), UserLogin::OkResult::MoveToPassword);
    EXPECT_FALSE(bed.sdm->CurrentUser.loggedIn) << "Enter in the code edit only moves on";
    // A code with a quote is a code, not a piece of the statement.
    EXPECT_EQ(OkFailure(login, "U' OR '1'='1", "").text(), QStringLiteral("Wrong User Code !"));
}

TEST(UserLogin, ShowingTheFormAgainClearsTheUserAndOffersHisCode) {
    LoginTestBed bed;
    bed.AddUser("U", "", 6);
    bed.LogIn("U", "");
    // Calling Prepare again after a login clears CurrentUser and offers the last code. The
    // language list shows only on a server.
    const UserLogin::Preparation again = bed.services->login().Prepare();
    EXPECT_EQ(again.code, "U");
    EXPECT_FALSE(bed.sdm->CurrentUser.loggedIn);
    EXPECT_EQ(bed.sdm->CurrentUser.rightsLevel, 0);
    EXPECT_EQ(bed.sdm->CurrentUser.code, QString());
    EXPECT_EQ(again.languageVisible, LoginTestBed::OnServer());
}

TEST(UserLogin, RecordLoggingCarriesTheUserAndHost) {
    LoginTestBed bed;
    bed.AddUser("U", "", 6);
    bed.LogIn("U", "");
    // After login, record logging carries "code (host)" and language "tr", and a Users/<code>
    // folder exists under the station home.
    EXPECT_EQ(bed.sdm->DB().eUserCode, "U (" + bed.sdm->HostName + ")");
    EXPECT_EQ(bed.sdm->DB().eUserLang, "tr");
    EXPECT_TRUE(QFileInfo(bed.home.filePath("Users/U")).isDir());
}

TEST(UserLogin, CancelAsksAndNoKeepsTheFormOpen) {
    LoginTestBed bed;
    UserLogin& login = bed.services->login();
    // Each Cancel shows ExitQuestion. No returns false and keeps the form open; Yes returns true.
    bed.messages.answerNo();
    EXPECT_FALSE(login.Cancel());
    bed.messages.answerYes();
    EXPECT_TRUE(login.Cancel());
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation),
              QStringList({UserLogin::ExitQuestion(), UserLogin::ExitQuestion()}));
}

} // namespace
