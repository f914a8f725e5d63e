/*
 * Checks the TFSifreGir password dialog: its design texts and password echo mode, that OK keeps
 * what was typed while cancel clears it, and that QtMessageService's PasswordBox opens this dialog
 * with the given caption and passes back what was typed.
 */
#include "TFSifreGir.h"
#include "QtMessageService.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFConfirmMsgForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TFSifreGir, DesignTexts) {
    TFSifreGir dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Şifre Giriş"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Sistem Şifrenizi Giriniz."));
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("&Tamam"));
    EXPECT_TRUE(dialog.okButton()->isDefault());
}

TEST(TFSifreGir, OkKeepsTheEntryCancelClearsIt) {
    TFSifreGir dialog;
    // The keystrokes and the click are queued with a zero timer so they run inside exec's event
    // loop.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.passwordEdit(), "1234");
        dialog.okButton()->click();
    });
    dialog.exec();
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.entry(), QStringLiteral("1234"));

    // The same dialog is reused. After cancel, entry is empty even though "99" was typed, so
    // confirmed and entry reflect only the last exec.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.passwordEdit(), "99");
        dialog.cancelButton()->click();
    });
    dialog.exec();
    EXPECT_FALSE(dialog.confirmed());
    EXPECT_EQ(dialog.entry(), QString());
}

// The message service's password box is this prompt, captioned with what it guards.
TEST(TFSifreGir, IsThePasswordBoxOfTheMessageService) {
    QTemporaryDir folder;
    StationHome home(folder.path());
    SystemClock clock;
    QtMessageService messages(QStringLiteral("Velmora Kapı Kilit"), home, clock);
    QString caption;
    QTimer::singleShot(0, [&] {
        // The prompt is found as the active modal widget, because PasswordBox creates it inside
        // the call.
        auto* prompt = qobject_cast<TFSifreGir*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        caption = prompt->windowTitle();
        QTest::keyClicks(prompt->passwordEdit(), "GIZLI");
        prompt->okButton()->click();
    });
    QString value;
    // PasswordBox returns true on OK and writes the typed text into value; its first argument
    // becomes the window title.
    EXPECT_TRUE(messages.PasswordBox(QStringLiteral("Please Enter System Password"),
                                     QStringLiteral("Sistem Şifrenizi Giriniz."), value));
    EXPECT_EQ(value, QStringLiteral("GIZLI"));
    EXPECT_EQ(caption, QStringLiteral("Please Enter System Password"));
}

} // namespace
