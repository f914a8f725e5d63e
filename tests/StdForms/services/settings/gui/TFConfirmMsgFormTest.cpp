/*
 * Checks TFConfirmMsgForm: its height once shown, which grows with the displayed text, the buttons
 * each kind shows, its design title and object name, and how its buttons end exec.
 */
#include "TFConfirmMsgForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The height is read after show, which is when the tests expect the form to have its sized height.
int shownHeightFor(const QString& text) {
    TFConfirmMsgForm form(TFConfirmMsgForm::Kind::Message);
    form.setMessage(text);
    form.show();
    const int height = form.height();
    form.close();
    return height;
}

} // namespace

TEST(TFConfirmMsgForm, GrowsThirtyPixelsPerWholeFiftyCharacters) {
    struct Case {
        int length;
        int extra;
    };
    // Only whole blocks of fifty characters count. 49 characters add nothing, 99 add 30, and 175
    // hold three whole blocks, so they add 90.
    for (const Case c : {Case{0, 0}, Case{49, 0}, Case{50, 30}, Case{99, 30}, Case{100, 60}, Case{175, 90}}) {
        EXPECT_EQ(shownHeightFor(QString(c.length, QChar('x'))), TFConfirmMsgForm::DesignHeight + c.extra)
            << c.length << " characters";
    }
}

TEST(TFConfirmMsgForm, MessageHasOnlyEvetConfirmationHasBoth) {
    TFConfirmMsgForm message(TFConfirmMsgForm::Kind::Message);
    TFConfirmMsgForm question(TFConfirmMsgForm::Kind::Confirmation);
    message.show();
    question.show();
    EXPECT_EQ(message.yesButton()->text(), "&Evet");
    EXPECT_TRUE(message.yesButton()->isVisible());
    EXPECT_FALSE(message.noButton()->isVisible());
    EXPECT_EQ(question.noButton()->text(), "&Hayır");
    EXPECT_TRUE(question.noButton()->isVisible());
    EXPECT_TRUE(question.yesButton()->isDefault());
    EXPECT_EQ(question.windowTitle(), "Korva Hotel Management Software");
    EXPECT_EQ(question.objectName(), "FConfirmMsgForm");
}

// Sizing follows the translated text, not the message. "Kısa" is short, but its 60-character
// translation holds one whole block of fifty, so 30 pixels are added.
TEST(TFConfirmMsgForm, LabelShowsTranslatedTextAndSizesByIt) {
    TFConfirmMsgForm form(TFConfirmMsgForm::Kind::Message);
    form.setMessage("Kısa");
    form.setTranslator([](const QString&) { return QString(60, QChar('y')); });
    form.show();
    EXPECT_EQ(form.messageLabel()->text(), QString(60, QChar('y')));
    EXPECT_EQ(form.height(), TFConfirmMsgForm::DesignHeight + 30);
}

TEST(TFConfirmMsgForm, ButtonsCloseWithAcceptAndReject) {
    for (bool yes : {true, false}) {
        TFConfirmMsgForm form(TFConfirmMsgForm::Kind::Confirmation);
        form.setMessage("Emin misiniz?");
        // The click is queued with a zero timer so it runs once exec's event loop is running. Yes
        // accepts and no rejects.
        QTimer::singleShot(0, &form, [&] { (yes ? form.yesButton() : form.noButton())->click(); });
        EXPECT_EQ(form.exec(), yes ? QDialog::Accepted : QDialog::Rejected);
    }
}
