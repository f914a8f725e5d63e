/*
 * Tests TFDYSec, the dialog that picks the default database, over a DefaultDatabaseChoice built
 * from the bed's context and databases. The dialog opens on the file page or the server page
 * according to Database.Ini. Its select button asks for confirmation and writes the choice back.
 * Tests click its widgets and check messages and ini values.
 */
#include "TFDYSec.h"
#include "DatabaseConnector.h"
#include "DefaultDatabaseChoice.h"
#include "HotelSchema.h"
#include "LoginTestBed.h"
#include "SettingsStore.h"
#include "SqlConnection.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TFDYSec, FilePageChoosesTheDefaultFile) {
    LoginTestBed bed;
    // Creates a second SQLite file with the hotel schema in the program's DB folder. The inner
    // scope closes the connection before the dialog lists the file.
    const QString path = bed.home.ProgramFolder("DB") + "ŞUBE2.db";
    SqlConnection::createSqliteFile(path);
    {
        SqlConnection connection(SqlConnectionParameters::sqliteFile(path));
        HotelSchema::create(connection);
    }
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    TFDYSec dialog(choice, bed.messages);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Operations"));
    EXPECT_TRUE(dialog.fileItem()->isChecked()) << "the settings name a database file";
    EXPECT_EQ(dialog.pages()->currentIndex(), DefaultDatabaseChoice::FilePage);
    const auto found = dialog.fileList()->findItems("ŞUBE2.db", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog.fileList()->setCurrentItem(found.first());
    // Selecting asks for confirmation; Yes is queued so that the click goes through.
    bed.messages.answerYes();
    dialog.selectButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The ini stores the path relative to the program folder.
    EXPECT_EQ(bed.DatabaseIni("Hotel", "Veri Tabanı Dosyası"), "DB/ŞUBE2.db");
}

// Before anyone named a server, the dialog opens on the server page without a message.
TEST(TFDYSec, ServerPageWithoutAServerOpensWithoutAMessage) {
    LoginTestBed bed;
    // Server mode with no server name set: the dialog must not try to list databases, so no error
    // appears and the grid stays empty.
    bed.sdm->Settings().WriteDatabaseIniValue("Database", "SQL Server 2000", "1");
    bed.services->context().connector.settings().ServerName.clear();
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    TFDYSec dialog(choice, bed.messages);
    dialog.show();
    EXPECT_EQ(dialog.pages()->currentIndex(), DefaultDatabaseChoice::ServerPage);
    EXPECT_TRUE(bed.messages.shown().isEmpty())
        << bed.messages.texts(MessageKind::Error).join('\n').toStdString();
    EXPECT_EQ(dialog.databaseGrid()->rowCount(), 0);
}

TEST(TFDYSec, ServerPageChecksItsEditsAndKeepsNewNamesPlain) {
    LoginTestBed bed;
    DefaultDatabaseChoice choice(bed.services->context(), bed.services->databases());
    TFDYSec dialog(choice, bed.messages);
    dialog.show();
    dialog.serverItem()->click();
    EXPECT_EQ(dialog.pages()->currentIndex(), DefaultDatabaseChoice::ServerPage);
    // With an empty server name, Show and Select each give their own error, and the dialog stays
    // open.
    dialog.serverEdit()->clear();
    dialog.showButton()->click();
    EXPECT_EQ(bed.messages.texts(MessageKind::Error).last(),
              QStringLiteral("Please Enter Server Name or IP Address"));
    dialog.selectButton()->click();
    EXPECT_EQ(bed.messages.texts(MessageKind::Error).last(), QStringLiteral("Önce Server Adını Yazınız"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    // Only letters, digits and underscore reach the name of a new database.
    QTest::keyClicks(dialog.newNameEdit(), "OTEL 2;X'");
    EXPECT_EQ(dialog.newNameEdit()->text(), "OTEL2X");
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
