/*
 * Lets the user pick the default database, either as a file from a list or as a database on a
 * server, and create a new server database. The dialog is a view over a shared
 * DefaultDatabaseChoice: each show reloads the widgets from it. Each button handler first copies
 * the edits back through takeEdits, then calls the choice's operation and redraws the grid from
 * its databases list. Button handlers run through guard_, so their exceptions end up there.
 */
#include "TFDYSec.h"

#include "DefaultDatabaseChoice.h"
#include "MessageService.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TFDYSec::TFDYSec(DefaultDatabaseChoice& choice, MessageService& messages, QWidget* parent)
    : QDialog(parent), choice_(choice), guard_(this, messages) {
    setObjectName("FDYSec");
    setWindowTitle(QStringLiteral("Database Operations"));

    auto* typeBox = new QGroupBox(QStringLiteral("Database Type"), this);
    rbFile_ = new QRadioButton(QStringLiteral("SQLite (Database File)"), typeBox);
    rbServer_ = new QRadioButton(QStringLiteral("PostgreSQL Server"), typeBox);
    type_ = new QButtonGroup(this);
    type_->addButton(rbFile_, DefaultDatabaseChoice::FilePage);
    type_->addButton(rbServer_, DefaultDatabaseChoice::ServerPage);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(rbFile_);
    typeLayout->addWidget(rbServer_);

    // The pages follow the radio items; they have no tabs of their own.
    pages_ = new QStackedWidget(this);
    // The order matters: choosePage and showEvent pass the same number to the button group and to
    // this stack. The file page must therefore sit at index FilePage and the server page at index
    // ServerPage.
    pages_->addWidget(buildFilePage());
    pages_->addWidget(buildServerPage());

    btnSelect_ = new QPushButton(QStringLiteral("&Select"), this);
    btnSelect_->setObjectName("btnSelect");
    btnCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel_->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelect_);
    buttons->addWidget(btnCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    // These connections use btnShow_, edServer_ and btnCreate_, which exist only once
    // buildServerPage has run above.
    connect(type_, &QButtonGroup::idClicked, this, &TFDYSec::choosePage);
    connect(btnShow_, &QPushButton::clicked, this, [this] { guard_.run([this] { showDatabases(); }); });
    connect(edServer_, &QLineEdit::returnPressed, this, [this] { guard_.run([this] { showDatabases(); }); });
    connect(btnCreate_, &QPushButton::clicked, this, [this] { guard_.run([this] { create(); }); });
    connect(btnSelect_, &QPushButton::clicked, this, [this] { guard_.run([this] { select(); }); });
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TFDYSec::buildFilePage() {
    fileList_ = new QListWidget;
    fileList_->setObjectName("FileList");
    return fileList_;
}

QWidget* TFDYSec::buildServerPage() {
    auto* page = new QWidget;
    edServer_ = new QLineEdit(page);
    edServer_->setObjectName(DefaultDatabaseChoice::ServerEdit);
    edLogin_ = new QLineEdit(page);
    edLogin_->setObjectName("edLogin");
    edPassword_ = new QLineEdit(page);
    edPassword_->setObjectName("edPassword");
    edPassword_->setEchoMode(QLineEdit::Password);
    btnShow_ = new QPushButton(QStringLiteral("Show &DBs "), page);
    btnShow_->setObjectName("btnShow");
    // Not auto-default, so taking the focus does not make it the button that Return presses.
    btnShow_->setAutoDefault(false);
    grid_ = new QTableWidget(0, 1, page);
    grid_->setObjectName("DBG");
    grid_->setHorizontalHeaderLabels({QStringLiteral("Database ")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* createBox = new QGroupBox(QStringLiteral("Create A New Database"), page);
    edNewName_ = new QLineEdit(createBox);
    // The validator allows at most 63 characters, with a letter or underscore first. For example,
    // "otel_2" passes, while "2otel" is refused at its first character.
    edNewName_->setObjectName(DefaultDatabaseChoice::NewNameEdit);
    // The name goes into the creation script: letters, digits and underscore only.
    edNewName_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,62}")), edNewName_));
    btnCreate_ = new QPushButton(QStringLiteral("Create"), createBox);
    btnCreate_->setObjectName("btnCreate");
    btnCreate_->setAutoDefault(false);
    progress_ = new QProgressBar(createBox);
    // The bar is full after two calls of the step callback that create() passes to Create.
    progress_->setRange(0, 2);
    progress_->setValue(0);
    auto* createLayout = new QFormLayout(createBox);
    createLayout->addRow(QStringLiteral("Name"), edNewName_);
    createLayout->addRow(btnCreate_, progress_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SQL Server Name / IP"), edServer_);
    form->addRow(QStringLiteral("SQL User Name"), edLogin_);
    form->addRow(QStringLiteral("SQL User Password"), edPassword_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(btnShow_);
    layout->addWidget(grid_);
    layout->addWidget(createBox);
    return page;
}

// Each show prepares the choice again and overwrites the edits with its values, so edits left by a
// cancelled run are not kept.
void TFDYSec::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    choice_.Prepare();
    edServer_->setText(choice_.server);
    edLogin_->setText(choice_.login);
    edPassword_->setText(choice_.password);
    // button() returns null for an id outside the group, so choice_.page must be FilePage or
    // ServerPage here.
    type_->button(choice_.page)->setChecked(true);
    pages_->setCurrentIndex(choice_.page);
    refreshFiles();
    fillGrid(choice_.InitialDatabase());
    if (edServer_->text().isEmpty())
        edServer_->setFocus();
}

void TFDYSec::choosePage(int page) {
    choice_.page = page;
    pages_->setCurrentIndex(page);
    refreshFiles();
}

void TFDYSec::refreshFiles() {
    fileList_->clear();
    fileList_->addItems(choice_.DatabaseFiles());
    // MatchFixedString compares the whole text without regard to case. If nothing matches, no item
    // is current and select() sends an empty name.
    const QList<QListWidgetItem*> initial = fileList_->findItems(choice_.InitialFile(), Qt::MatchFixedString);
    if (!initial.isEmpty())
        fileList_->setCurrentItem(initial.first());
}

// Every handler starts here, so the choice sees the page and credentials as currently typed rather
// than as they were loaded in showEvent.
void TFDYSec::takeEdits() {
    choice_.page = pages_->currentIndex();
    choice_.server = edServer_->text();
    choice_.login = edLogin_->text();
    choice_.password = edPassword_->text();
}

// An unset databases list shows an empty grid. When names repeat, the last row equal to current
// becomes current; with no match and no current row, the first row does.
void TFDYSec::fillGrid(const QString& current) {
    const QStringList names = choice_.databases.value_or(QStringList());
    grid_->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        grid_->setItem(row, 0, new QTableWidgetItem(names[row]));
        if (names[row] == current)
            grid_->setCurrentCell(row, 0);
    }
    if (grid_->currentRow() < 0 && !names.isEmpty())
        grid_->setCurrentCell(0, 0);
}

void TFDYSec::showDatabases() {
    takeEdits();
    choice_.ShowDatabases();
    fillGrid({});
    if (choice_.databases)
        grid_->setFocus();
}

// The name comes from the widget of the chosen page, and is empty when nothing is selected there.
// The dialog closes only when Select accepts the name.
void TFDYSec::select() {
    takeEdits();
    QString chosen;
    if (choice_.page == DefaultDatabaseChoice::ServerPage) {
        if (const QTableWidgetItem* item = grid_->item(grid_->currentRow(), 0))
            chosen = item->text();
    } else if (const QListWidgetItem* item = fileList_->currentItem()) {
        chosen = item->text();
    }
    if (choice_.Select(chosen))
        accept();
}

// On failure, the edit gets back the name as it was read and the grid is redrawn before the
// exception is rethrown to guard_. On success, the dialog closes only when Create reports it is
// done.
void TFDYSec::create() {
    takeEdits();
    QString name = edNewName_->text();
    progress_->setValue(0);
    const auto step = [this] { progress_->setValue(progress_->value() + 1); };
    bool done = false;
    try {
        done = choice_.Create(name, step);
    } catch (...) {
        edNewName_->setText(name);
        fillGrid({});
        throw;
    }
    fillGrid({});
    if (done)
        accept();
}
