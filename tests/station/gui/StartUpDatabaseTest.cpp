// The station started on a database it cannot work in: one message that names what failed and
// says what to do, then the end of the program (a database named on the command line) or the
// database dialog (one chosen in Database.Ini). And the first start of a new home: the dialog,
// with nothing before it, offering the home's database file.
#include "ClosedLocalPort.h"
#include "DefaultDatabaseChoice.h"
#include "ScriptedMessageService.h"
#include "StationApplication.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFDYSec.h"
#include "TFSDM.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Appended to every error when the database came from the command line, since the program ends
// after the message.
const QString kCommandLineAdvice =
    "\n\nDatabase db/velmora.db seklinde Exe den sonra yazılmalıdır.\nProgram kapanacak.";

// An ASSERT failure here returns only from writeFile, not from the calling test.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs the action on the database dialog once it is on the screen (modal, inside the start-up).
void onDatabaseDialog(std::function<void(TFDYSec&)> action) {
    // start() blocks inside the dialog's modal loop, so a timer checks every 20 ms for the dialog.
    // The heap timer deletes itself once it finds the dialog, and keeps running if the dialog
    // never opens.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // Only a TFDYSec dialog triggers the action; any other modal window is passed over until
        // the next tick.
        if (auto* dialog = qobject_cast<TFDYSec*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*dialog);
        }
    });
    timer->start();
}

class StartUpDatabase : public testing::Test {
protected:
    // Starts the station; false when the start-up ended the program.
    bool start(const QStringList& commandLine) {
        // The constructor runs the whole start-up, dialogs included. StartUpEnded means the
        // start-up ended the program, and startedOn records which database file was opened
        // otherwise.
        try {
            StationApplication station(home, messages, commandLine,
                                       StationApplication::scriptedLogin("S", ""));
            startedOn = station.sdm().DB().parameters().filePath;
        } catch (const StationApplication::StartUpEnded&) {
            return false;
        }
        return true;
    }
    // Paths are converted to native separators because the messages show them that way.
    QString path(const QString& name) const { return QDir::toNativeSeparators(files.filePath(name)); }
    // The one message shown.
    QString onlyError() const {
        // On a mismatch this returns a description rather than the text, so the failing EXPECT_EQ
        // shows what was actually shown.
        if (messages.shown().size() != 1 || messages.shown().first().kind != MessageKind::Error)
            return "not exactly one error: " + messages.texts(MessageKind::Error).join(" | ");
        return messages.shown().first().text;
    }

    // dir is the station's home; files holds the test database files apart from it.
    QTemporaryDir dir;
    QTemporaryDir files;
    StationHome home{dir.path()};
    SystemClock clock;
    ScriptedMessageService messages{home, clock};
    QString startedOn;
};

TEST_F(StartUpDatabase, UnusableDatabaseOnTheCommandLineIsOneMessageThenTheEnd) {
    // The two files fail in different ways: the text file is not a database at all, while the
    // empty file opens but has no hotel tables.
    writeFile(files.filePath("notlar.db"), "Bu bir metin dosyası, veritabanı değil.\n");
    writeFile(files.filePath("bos.db"), "");
    struct Case {
        const char* what;
        QStringList commandLine;
        QString expected;
    };
    const Case cases[] = {
        {"missing file", {files.filePath("yok.db")}, "Veritabanı dosyası bulunamadı: " + path("yok.db")},
        {"text file",
         {files.filePath("notlar.db")},
         "Dosya bir veritabanı değil: " + path("notlar.db") + " (file is not a database)"},
        {"empty file", {files.filePath("bos.db")}, "Veritabanında otel tabloları yok: " + path("bos.db")},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so onlyError() sees only that case's message.
        messages.clearShown();
        EXPECT_FALSE(start(c.commandLine)) << c.what;
        EXPECT_EQ(onlyError(), c.expected + kCommandLineAdvice) << c.what;
    }
}

TEST_F(StartUpDatabase, ServerThatIsNotRunningIsOneMessageNamingServerAndPort) {
    // The command line names the database, the server as host:port and the user, in that order, as
    // the refused-login test also shows.
    const QString port = QString::number(closedLocalPort());
    EXPECT_FALSE(start({"RIROR", "127.0.0.1:" + port, "postgres"}));
    const QString text = onlyError();
    EXPECT_TRUE(text.startsWith("Bağlantı kurulamadı: 127.0.0.1 sunucusunun " + port +
                                " portundaki veritabanına ulaşılamadı."))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nProgram kapanacak.")) << text.toStdString();
}

// A server that refuses the login is not said to be down: the message names the user and asks for
// the user name and password.
TEST_F(StartUpDatabase, RefusedLoginIsOneMessageAboutUserAndPassword) {
    // Skipped unless both variables name a server to connect to.
    const QString host = qEnvironmentVariable("VELMORA_TEST_PGHOST");
    const QString port = qEnvironmentVariable("VELMORA_TEST_PGPORT");
    if (host.isEmpty() || port.isEmpty())
        GTEST_SKIP() << "needs the test server";
    EXPECT_FALSE(start({"postgres", host + ":" + port, "velmora_no_such_role"}));
    const QString text = onlyError();
    EXPECT_TRUE(text.startsWith("Bağlantı kurulamadı: " + host + " sunucusu (port " + port +
                                ") \"velmora_no_such_role\" kullanıcısının girişini reddetti.\nKullanıcı "
                                "adını ve şifresini denetleyin"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nProgram kapanacak.")) << text.toStdString();
}

TEST_F(StartUpDatabase, UnusableDatabaseOfTheSettingsFileIsOneMessageThenTheDialog) {
    const QString port = QString::number(closedLocalPort());
    // The database comes from Database.Ini and points at the closed port, so the failure takes the
    // settings-file path instead of the command-line path.
    writeFile(home.filePath("Database.Ini"), ("[Database]\nSQL Server 2000=1\n[SQL Server Params]\n"
                                              "Server Name=127.0.0.1:" +
                                              port +
                                              "\nLogin Name=postgres\n"
                                              "Numeric Pswd Encrypted=\nDatabase Name=otel\n")
                                                 .toUtf8());
    // Stays -1 if the dialog never opens.
    int messagesBeforeDialog = -1;
    onDatabaseDialog([&](TFDYSec& dialog) {
        // Counted when the dialog appears, proving the error was shown before the dialog and not
        // after it.
        messagesBeforeDialog = int(messages.shown().size());
        dialog.cancelButton()->click();
    });
    EXPECT_FALSE(start({})) << "the cancelled dialog ends the program";
    EXPECT_EQ(messagesBeforeDialog, 1);
    const QString text = onlyError();
    EXPECT_TRUE(text.startsWith("Bağlantı kurulamadı: 127.0.0.1 sunucusunun " + port + " portundaki"))
        << text.toStdString();
    // The ending differs from the command-line case: it asks the user to choose a database in the
    // dialog, not that the program will close.
    EXPECT_TRUE(text.endsWith("\n\nAçılacak pencerede çalışılacak veritabanını seçin."))
        << text.toStdString();
}

// The home is empty, with no Database.Ini, so the dialog is the first thing shown.
TEST_F(StartUpDatabase, FirstStartShowsTheDialogFirstWithTheHomesDatabaseFileReady) {
    bool dialogSeen = false;
    onDatabaseDialog([&](TFDYSec& dialog) {
        dialogSeen = true;
        EXPECT_TRUE(messages.shown().isEmpty())
            << messages.texts(MessageKind::Error).join('\n').toStdString();
        // The file page and the home's database file are already selected when the dialog opens.
        EXPECT_EQ(dialog.pages()->currentIndex(), DefaultDatabaseChoice::FilePage);
        ASSERT_NE(dialog.fileList()->currentItem(), nullptr);
        EXPECT_EQ(dialog.fileList()->currentItem()->text(), "VELMORA.db");
        // Queued before the click because the confirmation is asked modally inside the Select
        // button's handler.
        messages.answerYes(); // "Açılıştaki Varsayılan Olarak Seçilen Şirket : ..."
        dialog.selectButton()->click();
    });
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(dialogSeen);
    // The file is created in the home's DB folder.
    EXPECT_EQ(startedOn, QDir(dir.path()).filePath("DB/VELMORA.db"));
    EXPECT_TRUE(messages.texts(MessageKind::Error).isEmpty())
        << messages.texts(MessageKind::Error).join('\n').toStdString();
    // Neither group nor others may read the new file.
    EXPECT_EQ(QFile::permissions(startedOn) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
        << "guest data and password hashes are the owner's alone";
}

} // namespace
