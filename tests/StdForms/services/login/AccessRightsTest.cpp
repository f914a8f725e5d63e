/*
 * Checks AccessRights against a USERD table that holds per-group, per-form rows. A matching row
 * decides the list and delete rights; without one, the current user's rightsLevel decides. When
 * USERD cannot be read, every check refuses and ReadFailure carries the reason, while the checks
 * themselves show no message. Other tests cover the status-panel texts of the checks, the
 * recording of form names into Users.Cfg, and the ERISIM access record kept on the server.
 */
#include "AccessRights.h"
#include "CurrentUserState.h"
#include "LoginTestBed.h"
#include "QuotedSql.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Inserts a USERD row with the given LISTE and SIL values and zero for YENILE and SEC. Group and
// form pass through QuotedSql, so names containing a quote are stored as written.
void AddRight(LoginTestBed& bed, const QString& group, const QString& form, int liste, int sil) {
    bed.Exec(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,YENILE,SIL,SEC) VALUES (%1,%2,%3,0,%4,0)")
                 .arg(QuotedSql(group), QuotedSql(form))
                 .arg(liste)
                 .arg(sil));
}

TEST(AccessRights, UserdRowDecidesElseTheRightsLevel) {
    LoginTestBed bed;
    // The G row refuses both rights. The ACCESS row grants them with -1 and 1. The O'NEIL row
    // grants listing only.
    AddRight(bed, "G", "Oda Anahtarları", 0, 0);
    AddRight(bed, "ACCESS", "Oda Anahtarları", -1, 1);
    AddRight(bed, "O'NEIL", "Müşteri's Form", 1, 0);
    AccessRights& rights = bed.services->rights();
    CurrentUserState& user = bed.sdm->CurrentUser;

    struct Case {
        QString group;
        QString form;
        int level;
        bool list;
        bool remove;
    };
    const Case cases[] = {
        {"G", "Oda Anahtarları", 7, false, false},    // the row refuses even level 7
        {"ACCESS", "Oda Anahtarları", 0, true, true}, // -1 and 1 both grant
        {"G", "Başka Form", 1, true, false},          // no row: level 1 lists, deleting needs above 3
        {"G", "Başka Form", 4, true, true},           {"G", "Başka Form", 0, false, false},
        {"O'NEIL", "Müşteri's Form", 0, true, false}, // quotes are part of the names
        {"", "Oda Anahtarları", 7, false, true},      // no group: no list right at all
    };
    for (const Case& c : cases) {
        user.rightsLevel = c.level;
        // Labels each failed expectation with its group and form, so the failing case can be
        // found.
        const std::string where = c.group.toStdString() + " / " + c.form.toStdString();
        EXPECT_EQ(rights.HasListRight(c.group, c.form), c.list) << where;
        EXPECT_EQ(rights.HasDeleteRight(c.group, c.form), c.remove) << where;
    }
    // No row covers refresh or select for "Başka Form", so the level decides: 3 grants both, 2
    // refuses both.
    user.rightsLevel = 3;
    EXPECT_TRUE(rights.HasRefreshRight("G", "Başka Form"));
    EXPECT_TRUE(rights.HasSelectRight("G", "Başka Form"));
    user.rightsLevel = 2;
    EXPECT_FALSE(rights.HasRefreshRight("G", "Başka Form"));
    EXPECT_FALSE(rights.HasSelectRight("G", "Başka Form"));
}

// USERD cannot be read: no right is granted, whatever the rights level, and the check tells why
// for the caller that refuses, which shows it as its one message.
TEST(AccessRights, RightsThatCannotBeReadGrantNothing) {
    LoginTestBed bed;
    // Level 7 would grant every right by level alone, so each false result shows that the failed
    // read overrides the level.
    bed.sdm->CurrentUser.rightsLevel = 7;
    bed.Exec("DROP TABLE USERD");
    AccessRights& rights = bed.services->rights();
    using Check = bool (AccessRights::*)(const QString&, const QString&);
    for (Check check : {&AccessRights::HasListRight, &AccessRights::HasRefreshRight,
                        &AccessRights::HasDeleteRight, &AccessRights::HasSelectRight}) {
        // The shown messages are cleared on each pass, so the empty check below belongs to this
        // check alone.
        bed.messages.clearShown();
        EXPECT_FALSE((rights.*check)("G", "Oda Anahtarları"));
        EXPECT_TRUE(bed.messages.shown().isEmpty()) << "the refusing caller tells";
        ASSERT_TRUE(rights.ReadFailure().has_value());
        const QString failure = *rights.ReadFailure();
        EXPECT_TRUE(failure.startsWith("Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n"))
            << failure.toStdString();
        // After the fixed Turkish sentence and its newline, the failure text must include the
        // database's own error, which names the table.
        EXPECT_TRUE(failure.contains("userd", Qt::CaseInsensitive)) << "the database's own text";
    }
    // The recreated USERD is empty and has only three columns. Listing then falls back to level 7,
    // and ReadFailure is cleared by the successful read.
    bed.Exec("CREATE TABLE USERD (KODU NVARCHAR(20), FORM NVARCHAR(100), LISTE SMALLINT)");
    EXPECT_TRUE(rights.HasListRight("G", "Oda Anahtarları"));
    EXPECT_FALSE(rights.ReadFailure().has_value()) << "a check that read the rights has no failure";
}

TEST(AccessRights, StatusTextNamesTheCheck) {
    LoginTestBed bed;
    QStringList panel0;
    // Only texts sent to panel 0 are collected.
    bed.messages.setStatusSink([&](int panel, const QString& text) {
        if (panel == 0)
            panel0 << text;
    });
    bed.sdm->CurrentUser.rightsLevel = 5;
    AccessRights& rights = bed.services->rights();
    // Four checks run, but only three texts are expected: the select check posts none to panel 0.
    rights.HasListRight("G", "F");
    rights.HasRefreshRight("G", "F");
    rights.HasDeleteRight("G", "F");
    rights.HasSelectRight("G", "F");
    EXPECT_EQ(panel0, QStringList({"G İçin F Formunda Listeleme Yetkisi Kontrol Edildi",
                                   "G İçin F Formunda Yenileme Yetkisi Kontrol Edildi",
                                   "G İçin F Formunda Silme Yetkisi Kontrol Edildi"}));
}

TEST(AccessRights, FormNamesAreRecordedOnceInRecordingMode) {
    LoginTestBed bed;
    AccessRights& rights = bed.services->rights();
    const QString path = bed.home.filePath("Users.Cfg");
    // With recording off, nothing is written and the file is not even created.
    rights.RecordFormName("Oda Anahtarları");
    EXPECT_FALSE(QFile::exists(path)) << "only in the recording mode";
    bed.sdm->FormNameRecordMode = true;
    rights.RecordFormName("Oda Anahtarları");
    // A list check in recording mode records its own form name too. The repeated name adds no
    // second line, so each name appears once, in first-seen order, ending with a newline.
    rights.HasListRight("G", "Anahtar Yazma Logu");
    rights.RecordFormName("Oda Anahtarları");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Oda Anahtarları\nAnahtar Yazma Logu\n");
}

TEST(AccessRights, AccessRecordOnTheServerOnly) {
    LoginTestBed bed;
    bed.AddUser("U", "", 5);
    bed.LogIn("U", "");
    // Off the server, logging in writes no ERISIM row at all.
    if (!LoginTestBed::OnServer()) {
        EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM ERISIM"), "0");
        return;
    }
    const QString userId = bed.Value("SELECT USERID FROM [USER] WHERE KODU='U'");
    // The login leaves the user's row with status "A". login().Prepare turns it to "P" in the same
    // row, so the count stays at 1.
    EXPECT_EQ(bed.Value("SELECT STATU FROM ERISIM WHERE USERID=" + userId), "A");
    bed.services->login().Prepare();
    EXPECT_EQ(bed.Value("SELECT STATU FROM ERISIM WHERE USERID=" + userId), "P");
    EXPECT_EQ(bed.Value("SELECT COUNT(*) FROM ERISIM WHERE USERID=" + userId), "1");
}

// The branch id goes into the access record as a number, never as part of the statement: a text
// in it is no branch, and the record is written all the same.
TEST(AccessRights, BranchIdNeverChangesTheAccessStatement) {
    if (!LoginTestBed::OnServer())
        GTEST_SKIP() << "the access record is kept on the server only";
    LoginTestBed bed;
    bed.AddUser("U", "", 5);
    bed.AddUser("V", "", 5);
    // V logs in first so that another user's row exists, whose status must not change.
    bed.LogIn("V", "");
    bed.LogIn("U", "");
    const QString userId = bed.Value("SELECT USERID FROM [USER] WHERE KODU='U'");
    const QString otherId = bed.Value("SELECT USERID FROM [USER] WHERE KODU='V'");
    const QString otherStatus = bed.Value("SELECT STATU FROM ERISIM WHERE USERID=" + otherId);
    const struct {
        const char* branchId;
        const char* stored;
    } cases[] = {
        {"7", "7"},
        {"", "0"},
        {"5, STATU='X' WHERE 1=0 --", "0"},
        {"1, STATU='X', USERID=USERID", "0"},
    };
    AccessRights& rights = bed.services->rights();
    for (const auto& c : cases) {
        bed.services->context().user.branchId = QString::fromUtf8(c.branchId);
        // Writing "P" and then "A" makes the status change both ways, so each write is seen to
        // take effect.
        for (const char* status : {"P", "A"}) {
            rights.RecordAccess(QString::fromLatin1(status));
            EXPECT_EQ(bed.Value("SELECT STATU FROM ERISIM WHERE USERID=" + userId), status) << c.branchId;
        }
        EXPECT_EQ(bed.Value("SELECT SUBEID FROM ERISIM WHERE USERID=" + userId), c.stored) << c.branchId;
        EXPECT_EQ(bed.Value("SELECT STATU FROM ERISIM WHERE USERID=" + otherId), otherStatus) << c.branchId;
    }
    // No case may raise an error message, including the ones whose branch id is not a number.
    EXPECT_TRUE(bed.messages.texts(MessageKind::Error).isEmpty())
        << bed.messages.texts(MessageKind::Error).join('\n').toStdString();
}

} // namespace
