/*
 * Declares the database dialog. The accessors return the child widgets the constructor builds; Qt
 * parenting gives them to the dialog, so they live as long as it does.
 */
#pragma once

#include "HandlerGuard.h"

#include <QDialog>

class DefaultDatabaseChoice;
class MessageService;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

// "Database Operations": the default hotel database, a file of the DB folder or
// a database on a server, and the creation of new databases on the server.
class TFDYSec : public QDialog {
    Q_OBJECT
public:
    TFDYSec(DefaultDatabaseChoice& choice, MessageService& messages, QWidget* parent = nullptr);

    QRadioButton* fileItem() const { return rbFile_; }
    QRadioButton* serverItem() const { return rbServer_; }
    QStackedWidget* pages() const { return pages_; }
    QListWidget* fileList() const { return fileList_; }
    QLineEdit* serverEdit() const { return edServer_; }
    QLineEdit* loginEdit() const { return edLogin_; }
    QLineEdit* passwordEdit() const { return edPassword_; }
    QTableWidget* databaseGrid() const { return grid_; }
    QLineEdit* newNameEdit() const { return edNewName_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* showButton() const { return btnShow_; }
    QPushButton* createButton() const { return btnCreate_; }
    QPushButton* selectButton() const { return btnSelect_; }
    QPushButton* cancelButton() const { return btnCancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilePage();
    QWidget* buildServerPage();
    void choosePage(int page);
    void refreshFiles();
    void showDatabases();
    void select();
    void create();
    void fillGrid(const QString& current);
    void takeEdits();

    // Held by reference, so the choice must outlive the dialog: showEvent, takeEdits and every
    // handler read or write it.
    DefaultDatabaseChoice& choice_;
    // A button's failed check is shown and its edit gets the focus.
    HandlerGuard guard_;
    // The ids are the DefaultDatabaseChoice page numbers, which also index pages_.
    QButtonGroup* type_;
    QRadioButton* rbFile_;
    QRadioButton* rbServer_;
    QStackedWidget* pages_;
    QListWidget* fileList_;
    QLineEdit* edServer_;
    QLineEdit* edLogin_;
    QLineEdit* edPassword_;
    QPushButton* btnShow_;
    // fillGrid rebuilds its rows from choice_.databases.
    QTableWidget* grid_;
    QLineEdit* edNewName_;
    QPushButton* btnCreate_;
    // Counts creation steps from 0 to 2.
    QProgressBar* progress_;
    QPushButton* btnSelect_;
    QPushButton* btnCancel_;
};
