/*
 * Tests TFLogin, the login form over UserLogin, and LoginWindows, which shows the form at
 * start-up. The form is shown and made active so that focus, the default button and key handling
 * behave as they would for a user. Outcomes are read from the form's widgets, the scripted
 * messages and sdm->CurrentUser.
 */
#include "TFLogin.h"
#include "CurrentUserState.h"
#include "LoginTestBed.h"
#include "LoginWindows.h"
#include "UpperCaseEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Types a text as key presses carrying the characters (also letters outside ASCII).
void Type(QWidget* widget, const QString& text) {
    // Each character goes out as a KeyPress with Key_unknown and the character as its text, so
    // letters like "ğ" arrive as typed text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The login form on the screen, active, so that focus and keys behave as for a user.
struct ShownLogin {
    // Waits until the form is active, since the focus checks in the tests depend on it.
    explicit ShownLogin(LoginTestBed& bed) : form(bed.services->login(), bed.messages) {
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    TFLogin form;
};

TEST(TFLogin, DesignAndUpperCaseEntry) {
    LoginTestBed bed;
    ShownLogin shown(bed);
    TFLogin& form = shown.form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korva Login"));
    EXPECT_EQ(form.okButton()->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(form.okButton()->isDefault());
    EXPECT_EQ(form.cancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(form.passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form.languageCombo()->isVisible()) << "no language list on a database file";
    EXPECT_TRUE(form.codeEdit()->hasFocus());
    // The code edit upper-cases as you type, so i becomes İ: "tiği" turns into "TİĞİ".
    Type(form.codeEdit(), QStringLiteral("tiği"));
    EXPECT_EQ(form.codeEdit()->text(), QStringLiteral("TİĞİ"));
    // Backspace removes the last İ, then Left followed by Delete removes Ğ, which leaves "Tİ".
    QTest::keyClick(form.codeEdit(), Qt::Key_Backspace);
    QTest::keyClick(form.codeEdit(), Qt::Key_Left);
    QTest::keyClick(form.codeEdit(), Qt::Key_Delete);
    EXPECT_EQ(form.codeEdit()->text(), QStringLiteral("Tİ"));
}

TEST(TFLogin, ClosingWithTheFocusInTheCodeBoxLooksNothingUp) {
    LoginTestBed bed;
    {
        ShownLogin shown(bed);
        // Leaving the scope destroys the form while focus is still in the code edit. With USER
        // dropped, any lookup would show a message, so an empty message list proves closing looked
        // nothing up.
        QTest::keyClicks(shown.form.codeEdit(), "kat");
        ASSERT_TRUE(shown.form.codeEdit()->hasFocus());
        // A lookup of the user's language would now fail and say so.
        bed.Exec(QStringLiteral("DROP TABLE [USER]"));
    }
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

TEST(TFLogin, EnterMovesOnThenLogsIn) {
    LoginTestBed bed;
    bed.AddUser("KAT", "", 5);
    ShownLogin shown(bed);
    TFLogin& form = shown.form;
    QTest::keyClicks(form.codeEdit(), "kat");
    // The first Return only moves focus to the password edit. The second one logs in and accepts
    // the form.
    QTest::keyClick(form.codeEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.passwordEdit()->hasFocus());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.passwordEdit(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(bed.sdm->CurrentUser.loggedIn);
    EXPECT_EQ(bed.sdm->CurrentUser.code, "KAT");
}

TEST(TFLogin, WrongPasswordKeepsTheFormWithThePasswordSelected) {
    LoginTestBed bed;
    bed.AddUser("KAT", bed.services->hasher().Hash("1234"), 5);
    ShownLogin shown(bed);
    TFLogin& form = shown.form;
    form.codeEdit()->setText("KAT");
    form.passwordEdit()->setFocus();
    // After a wrong password the form keeps focus in the password edit with its text selected, so
    // the next typing replaces it.
    QTest::keyClicks(form.passwordEdit(), "999");
    QTest::keyClick(form.passwordEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(bed.messages.texts(MessageKind::Error), QStringList({"Wrong User Password !"}));
    EXPECT_TRUE(form.passwordEdit()->hasFocus());
    EXPECT_EQ(form.passwordEdit()->selectedText(), "999");
    EXPECT_FALSE(bed.sdm->CurrentUser.loggedIn);
}

TEST(TFLogin, OnlyLoginOrConfirmedCancelCloses) {
    LoginTestBed bed;
    ShownLogin shown(bed);
    TFLogin& form = shown.form;
    // Escape, Alt+F4 and close() all leave the form visible. Only a Cancel confirmed with Yes
    // closes it and sets exitRequested.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    form.close();
    EXPECT_TRUE(form.isVisible());
    bed.messages.answerNo();
    form.cancelButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.exitRequested());
    bed.messages.answerYes();
    form.cancelButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.exitRequested());
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation).size(), 2);
}

// The start-up login: cancelling it ends the program; a login lets the program go on.
TEST(LoginWindows, CancelledLoginEndsTheProgram) {
    LoginTestBed bed;
    bed.AddUser("KAT", "", 5);
    LoginWindows windows(*bed.services);
    int ends = 0;
    windows.setProgramEnd([&] { ++ends; });

    // A zero timer fires inside ShowLogin's modal loop, where the form is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFLogin*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        bed.messages.answerYes();
        form->cancelButton()->click();
    });
    // A cancelled login returns false and calls the program end exactly once.
    EXPECT_FALSE(windows.ShowLogin());
    EXPECT_EQ(ends, 1);

    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFLogin*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->codeEdit()->setText("KAT");
        form->okButton()->click();
    });
    // A successful login returns true and does not call the program end again.
    EXPECT_TRUE(windows.ShowLogin());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(bed.sdm->CurrentUser.loggedIn);
}

} // namespace
