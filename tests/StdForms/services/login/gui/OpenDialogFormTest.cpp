/*
 * Tests OpenDialogForm. It takes a dialog, asks the optional FormOpenRules whether the dialog may
 * be created and opened on the requested page, then shows it modally on that page and returns the
 * modal result. A refusal text is shown as a message and 0 is returned without showing the dialog.
 * An exception from checkMayCreate reaches the caller.
 */
#include "OpenDialogForm.h"
#include "ModalDriver.h"
#include "ScriptedMessageService.h"
#include "StationHome.h"
#include "SystemClock.h"

#include <QDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Rules of a group that may open nothing but page 0.
class FirstPageOnly : public FormOpenRules {
public:
    // Throws only for a form named FUser; every other form may be created.
    void checkMayCreate(const QWidget& form) override {
        if (form.objectName() == "FUser")
            throw std::runtime_error("Yetki Seviyeniz 4 ten büyük olmalıdır");
    }
    // An empty text allows page 0; any other page gets the refusal sentence for group MISAFIR and
    // the form's title.
    QString dialogRefusal(const QWidget& form, int page) override {
        return page == 0 ? QString() : DialogRefusalText("MISAFIR", form.windowTitle(), {});
    }
};

// The pages sit in a QTabWidget named "PC", which is where the requested page is read back in the
// test.
std::unique_ptr<QDialog> dialogWithPages(const QString& name) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(name);
    dialog->setWindowTitle("Database Operations");
    auto* pages = new QTabWidget(dialog.get());
    pages->setObjectName("PC");
    pages->addTab(new QWidget, "Dosya");
    pages->addTab(new QWidget, "Sunucu");
    return dialog;
}

// Members are built in declaration order, and this order is needed: home uses dir, and messages
// uses home and clock.
class OpenDialogFormTest : public testing::Test {
protected:
    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    ScriptedMessageService messages{home, clock};
    FirstPageOnly rules;
};

} // namespace

TEST_F(OpenDialogFormTest, OpensOnTheRequestedPageAndReturnsTheModalResult) {
    int shownPage = -1;
    // Runs once the modal is open: it records the shown page and ends the dialog with 7, which
    // OpenDialogForm must return.
    whenModalOpens([&](QWidget* dialog) {
        shownPage = dialog->findChild<QTabWidget*>("PC")->currentIndex();
        static_cast<QDialog*>(dialog)->done(7);
    });
    EXPECT_EQ(OpenDialogForm(dialogWithPages("FDYSec"), 1, messages), 7);
    EXPECT_EQ(shownPage, 1);
}

TEST_F(OpenDialogFormTest, RefusedDialogIsNotShownAndSaysWhy) {
    EXPECT_EQ(OpenDialogForm(dialogWithPages("FDYSec"), 1, messages, &rules), 0);
    EXPECT_EQ(
        messages.texts(MessageKind::MessageDialog),
        QStringList({"MISAFIR Kodlu Grup veya Kullanicinin Database Operations Formunu Acma Yetkisi Yok"}));
}

TEST_F(OpenDialogFormTest, AFormTheUserMayNeverOpenFailsWithTheRulesMessage) {
    EXPECT_THROW(OpenDialogForm(dialogWithPages("FUser"), 0, messages, &rules), std::runtime_error);
}

// A non-empty third argument replaces the whole sentence.
TEST(DialogRefusalText, SpecialTextReplacesTheSentence) {
    EXPECT_EQ(DialogRefusalText("G", "F", "Yetkiniz yok"), "Yetkiniz yok");
}
