/*
 * Drives QtMessageService's dialogs in a running Qt application. whenModalOpens is given a
 * callback for the next modal dialog, which inspects the dialog and closes it, so each blocking
 * call returns with a chosen answer. Messages and confirmations open as TFConfirmMsgForm;
 * warnings, errors and yes/no/cancel questions open as QMessageBox. Further cases check how the
 * service keeps and frees its newest form, how texts are translated, and that a guarded window's
 * messages open as that window's children.
 */
#include "QtMessageService.h"
#include "HandlerGuard.h"
#include "ModalDriver.h"
#include "QtTranslations.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFConfirmMsgForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Members are built in declaration order: home needs dir's path, and the service needs home and
// clock, so this order must stay.
class QtMessageServiceTest : public testing::Test {
protected:
    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    QtMessageService messages{"Velmora Kapı Kilit", home, clock};
};

// When the dialog is not a TFConfirmMsgForm this records a test failure and returns null, so
// callers skip their clicks.
TFConfirmMsgForm* asMessageForm(QWidget* dialog) {
    auto* form = qobject_cast<TFConfirmMsgForm*>(dialog);
    EXPECT_NE(form, nullptr) << "the open dialog is not the message form";
    return form;
}

} // namespace

// Only the yes button gives true; the no button, closing the form and reject all give false.
TEST_F(QtMessageServiceTest, ConfirmationIsTrueOnlyForEvet) {
    struct Case {
        const char* how;
        std::function<void(TFConfirmMsgForm*)> close;
        bool expected;
    };
    const Case cases[] = {
        {"Evet", [](TFConfirmMsgForm* f) { f->yesButton()->click(); }, true},
        {"Hayır", [](TFConfirmMsgForm* f) { f->noButton()->click(); }, false},
        {"closed", [](TFConfirmMsgForm* f) { f->close(); }, false},
        {"Esc", [](TFConfirmMsgForm* f) { f->reject(); }, false},
    };
    for (const Case& c : cases) {
        // A new callback is registered for each call, before the call that opens the dialog.
        whenModalOpens([&](QWidget* dialog) {
            if (auto* form = asMessageForm(dialog))
                c.close(form);
        });
        EXPECT_EQ(messages.AskConfirmation("Devam edilsin mi?"), c.expected) << c.how;
    }
}

// A question that can be called off: "&Vazgeç", Esc and closing the form call it off,
// "&Hayır" answers no.
TEST_F(QtMessageServiceTest, ConfirmationOrCancelTellsNoFromCalledOff) {
    using Answer = MessageService::Answer;
    struct Case {
        const char* how;
        std::function<void(TFConfirmMsgForm*)> close;
        Answer expected;
    };
    const Case cases[] = {
        {"Evet", [](TFConfirmMsgForm* f) { f->yesButton()->click(); }, Answer::Yes},
        {"Hayır", [](TFConfirmMsgForm* f) { f->noButton()->click(); }, Answer::No},
        {"Vazgeç", [](TFConfirmMsgForm* f) { f->cancelButton()->click(); }, Answer::Cancel},
        {"Esc", [](TFConfirmMsgForm* f) { QTest::keyClick(f, Qt::Key_Escape); }, Answer::Cancel},
        {"closed", [](TFConfirmMsgForm* f) { f->close(); }, Answer::Cancel},
    };
    for (const Case& c : cases) {
        // The visible buttons' texts are collected to check that the three-answer question offers
        // yes, no and cancel in that order.
        QStringList buttons;
        whenModalOpens([&](QWidget* dialog) {
            if (auto* form = asMessageForm(dialog)) {
                for (QPushButton* button : {form->yesButton(), form->noButton(), form->cancelButton()})
                    if (button->isVisible())
                        buttons << button->text();
                c.close(form);
            }
        });
        EXPECT_EQ(messages.AskConfirmationOrCancel("Kaydedilsin mi?"), c.expected) << c.how;
        EXPECT_EQ(buttons, QStringList({"&Evet", "&Hayır", "&Vazgeç"})) << c.how;
    }
}

// A plain message hides the no button and returns once the yes button is clicked.
TEST_F(QtMessageServiceTest, MessageDialogShowsTheTextWithOneButton) {
    QString shownText;
    bool noVisible = true;
    whenModalOpens([&](QWidget* dialog) {
        if (auto* form = asMessageForm(dialog)) {
            shownText = form->messageLabel()->text();
            noVisible = form->noButton()->isVisible();
            form->yesButton()->click();
        }
    });
    messages.ShowMessageDialog("Seçili anahtar yok!");
    EXPECT_EQ(shownText, "Seçili anahtar yok!");
    EXPECT_FALSE(noVisible);
}

// A message opened while a confirmation waits must neither destroy nor hide it. The inner callback
// is registered from inside the outer one, so it serves the message dialog; the outer click then
// answers the question. Once both calls return, the confirmation form is deleted and currentForm
// is the newer message form.
TEST_F(QtMessageServiceTest, MessageDuringAnOpenConfirmationLeavesItWorking) {
    QPointer<TFConfirmMsgForm> question;
    QString innerText;
    whenModalOpens([&](QWidget* dialog) {
        question = asMessageForm(dialog);
        // A tick's message arrives while the question is still waiting for its answer.
        whenModalOpens([&](QWidget* inner) {
            if (auto* form = asMessageForm(inner)) {
                innerText = form->messageLabel()->text();
                form->yesButton()->click();
            }
        });
        messages.ShowMessageDialog("Alınan mesaj hatalı!");
        // The QPointer becomes null if the form is deleted, which is what this check looks for.
        ASSERT_FALSE(question.isNull()) << "the open confirmation was destroyed";
        EXPECT_TRUE(question->isVisible());
        question->yesButton()->click();
    });
    EXPECT_TRUE(messages.AskConfirmation("Yine de anahtar yazılsın mı?"));
    EXPECT_EQ(innerText, "Alınan mesaj hatalı!");
    // The outer form went once it had answered; the newest stays until the next message.
    EXPECT_TRUE(question.isNull());
    ASSERT_NE(messages.currentForm(), nullptr);
    EXPECT_EQ(messages.currentForm()->message(), "Alınan mesaj hatalı!");
}

// Each call builds a new form. The previous form is still alive right after its own call and is
// deleted when the next message is shown.
TEST_F(QtMessageServiceTest, EachMessageGetsAFreshFormAndFreesTheLastOne) {
    QPointer<TFConfirmMsgForm> first;
    whenModalOpens([&](QWidget* dialog) {
        first = asMessageForm(dialog);
        first->yesButton()->click();
    });
    messages.ShowMessageDialog("Bir");
    ASSERT_FALSE(first.isNull());
    whenModalOpens([&](QWidget* dialog) {
        EXPECT_NE(dialog, first.data());
        asMessageForm(dialog)->yesButton()->click();
    });
    messages.ShowMessageDialog("İki");
    EXPECT_TRUE(first.isNull());
}

// Destroying the service deletes the form it kept, which shows as the QPointer going null when the
// inner scope ends.
TEST_F(QtMessageServiceTest, LastFormGoesWithTheService) {
    QPointer<TFConfirmMsgForm> last;
    {
        QtMessageService own("Velmora Kapı Kilit", home, clock);
        whenModalOpens([&](QWidget* dialog) {
            last = asMessageForm(dialog);
            last->yesButton()->click();
        });
        own.ShowMessageDialog("Bir");
        ASSERT_FALSE(last.isNull());
    }
    EXPECT_TRUE(last.isNull());
}

// The translator is applied to the message text. It maps only one word here, so the label shows
// that word's replacement.
TEST_F(QtMessageServiceTest, TranslatedForAnotherLanguage) {
    messages.setUserLanguage("en");
    messages.setTranslator([](const QString& text) { return text == "Kapat" ? QString("Close") : text; });
    QString shownText;
    whenModalOpens([&](QWidget* dialog) {
        shownText = asMessageForm(dialog)->messageLabel()->text();
        asMessageForm(dialog)->yesButton()->click();
    });
    messages.ShowMessageDialog("Kapat");
    EXPECT_EQ(shownText, "Close");
}

TEST_F(QtMessageServiceTest, PlainBoxesCarryTheTitleAndTurkishButtons) {
    // The test is skipped, not failed, when Qt's Turkish translation cannot be installed, because
    // the OK button's text depends on it.
    if (!InstallQtTurkishTranslations(*QCoreApplication::instance()))
        GTEST_SKIP() << "Qt's Turkish translation file qtbase_tr.qm is not installed (qt6-translations-l10n)";
    struct Case {
        const char* name;
        std::function<void()> show;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"warning", [&] { messages.ShowWarning("Dikkat"); }, QMessageBox::Warning},
        {"error", [&] { messages.ShowError("Hata oluştu"); }, QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        QString title, okText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalOpens([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            okText = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        c.show();
        EXPECT_EQ(title, "Velmora Kapı Kilit") << c.name;
        EXPECT_EQ(icon, c.icon) << c.name;
        // The mnemonic ampersand is removed before comparing, so the check does not depend on
        // where the translated text places it.
        EXPECT_EQ(okText.remove('&'), "Tamam") << c.name;
    }
}

// Only QMessageBox::Yes gives true; No and Cancel both give false.
TEST_F(QtMessageServiceTest, YesNoCancelIsTrueOnlyForYes) {
    for (auto [button, expected] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false},
                                    std::pair{QMessageBox::Cancel, false}}) {
        // The button is captured by value, because the callback runs later, inside AskYesNoCancel.
        whenModalOpens([button = button](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
        EXPECT_EQ(messages.AskYesNoCancel("Görmek ister misiniz ?"), expected);
    }
}

// A window that stays on top of the others (the key windows) asks through its handler guard: every
// kind of message opens as its child and stays on top too, so it is never hidden behind the window.
TEST_F(QtMessageServiceTest, MessagesOfAWindowHandlerOpenAsItsChildrenAboveIt) {
    struct Case {
        const char* kind;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"message",
         [this] { messages.ShowMessageDialog("Bu anahtarın üretim numarası sistemde bulunamadı!"); }},
        {"confirmation", [this] { messages.AskConfirmation("Emin misiniz?"); }},
        {"warning", [this] { messages.ShowWarning("Uyarı"); }},
        {"error", [this] { messages.ShowError("Hata"); }},
        {"yes/no/cancel", [this] { messages.AskYesNoCancel("Kaydedilsin mi?"); }},
        {"error box of a failing handler", [] { throw std::runtime_error("Programlamada hata var!"); }},
    };
    // The guarded window is a shown QDialog with WindowStaysOnTopHint. Every case runs through the
    // guard, including a thrown failure whose error box the guard itself opens.
    QDialog window;
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.show();
    HandlerGuard guard(&window, messages);
    for (const Case& c : cases) {
        QPointer<QWidget> parent;
        bool onTop = false;
        // The dialog's parent and flags are recorded before it is closed; closing it lets the
        // blocking call return.
        whenModalOpens([&](QWidget* dialog) {
            parent = dialog->parentWidget();
            onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog->close();
        });
        guard.run(c.raise);
        EXPECT_EQ(parent.data(), &window) << c.kind;
        EXPECT_TRUE(onTop) << c.kind;
    }
}
