// The window guard: what a failing event handler shows, where the focus goes, and that nothing
// leaves the handler.
#include "HandlerGuard.h"
#include "AbortOperation.h"
#include "ErrorText.h"
#include "InputFailure.h"
#include "ScriptedMessageService.h"
#include "SqlError.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TestPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A shown, active window with two edits; the focus starts on the first.
struct GuardedWindow {
    // The window is shown and made active before the first edit takes focus, so the tests'
    // hasFocus checks see real keyboard focus. InputFailure refers to the edits by these object
    // names.
    GuardedWindow() {
        auto* layout = new QVBoxLayout(&window);
        code->setObjectName("edKodu");
        password->setObjectName("edSifre");
        layout->addWidget(code);
        layout->addWidget(password);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        code->setFocus();
    }
    QWidget window;
    // Adding the edits to the layout gives them window as their parent, so window deletes them.
    QLineEdit* code = new QLineEdit;
    QLineEdit* password = new QLineEdit;
};

// run returns true only when the handler finishes. Each caught failure passes its text once to the
// error callback, and an AbortOperation is swallowed without any text. An InputFailure that names
// an existing child moves the focus there; a name with no matching child leaves the focus on the
// first edit.
TEST(HandlerGuard, ShowsEachFailureOnceAndLetsNothingOut) {
    struct Case {
        const char* name;
        std::function<void()> handler;
        QStringList shown;
        bool passwordFocused = false;
        bool succeeds = false;
    };
    const Case cases[] = {
        {"success", [] {}, {}, false, true},
        {"database failure",
         [] { throw SqlError("Bağlantı kesildi: sunucu yok"); },
         {"Bağlantı kesildi: sunucu yok"},
         false},
        {"input failure with its edit",
         [] { throw InputFailure("Şifre hatalı", "edSifre"); },
         {"Şifre hatalı"},
         true},
        {"input failure without an edit",
         [] { throw InputFailure("Kodu giriniz"); },
         {"Kodu giriniz"},
         false},
        {"input failure naming no child", [] { throw InputFailure("Oda yok", "edOda"); }, {"Oda yok"}, false},
        {"aborted operation", [] { throw AbortOperation(); }, {}, false},
        {"any other failure",
         [] { throw std::runtime_error("Dosya yazılamadı: Ürün.Ini"); },
         {"Dosya yazılamadı: Ürün.Ini"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, so focus moved by one case cannot carry over into the
        // next.
        GuardedWindow shown;
        QStringList errors;
        // The callback collects the texts instead of opening a box, so the cases run without
        // anyone clicking.
        const HandlerGuard guard(&shown.window, [&errors](const QString& text) { errors << text; });
        EXPECT_EQ(guard.run(c.handler), c.succeeds);
        EXPECT_EQ(errors, c.shown);
        EXPECT_EQ(shown.password->hasFocus(), c.passwordFocused);
    }
}

TEST(HandlerGuard, ShowsFailuresInTheStandardErrorBox) {
    QTemporaryDir dir;
    StationHome home(dir.path());
    SystemClock clock;
    ScriptedMessageService messages(home, clock);
    // With a null window and a message service, failures go to the service's error box, which
    // ScriptedMessageService records under MessageKind::Error.
    const HandlerGuard guard(nullptr, messages);
    EXPECT_FALSE(guard.run([] { throw InputFailure("Şifre hatalı", "edSifre"); }));
    EXPECT_EQ(messages.texts(MessageKind::Error), QStringList{"Şifre hatalı"});
}

// Every failure of the program carries its message in UTF-8, so its text keeps every letter.
TEST(ErrorText, IsTheMessageOfEveryKindOfFailure) {
    // Non-ASCII letters in all three failure kinds check that nothing is lost on the way through
    // std::runtime_error's std::string and back.
    const QString text = "Çağrı Öztürk için şube seçilmedi (İŞLEM)";
    EXPECT_EQ(ErrorText(SqlError(text)), text);
    EXPECT_EQ(ErrorText(InputFailure(text, "edKodu")), text);
    EXPECT_EQ(ErrorText(std::runtime_error(text.toStdString())), text);
}

} // namespace
