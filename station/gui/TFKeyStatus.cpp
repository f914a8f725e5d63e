/*
 * Builds the key status window and fills its grid. The room box, the list button and Enter in the
 * box all run list, which asks KeyStatusList for the rows of the trimmed room at the clock's
 * current time and replaces the rows of the window's own KeyStatusModel. showRoom puts a room in
 * the box, brings the window to the front and lists it. A database error empties the grid and is
 * passed to the error handler, when one is set.
 */
#include "TFKeyStatus.h"

#include "Clock.h"
#include "ScreenPlacement.h"
#include "SqlError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

TFKeyStatus::TFKeyStatus(SqlConnection& db, QWidget* parent) : QWidget(parent, Qt::Window), db_(db) {
    setObjectName("FKeyStatus");
    setWindowTitle("Anahtar Durumu");

    roomBox_ = new QLineEdit(this);
    roomBox_->setObjectName("edOdaNo");
    listButton_ = new QPushButton("&Listele", this);
    listButton_->setObjectName("btnListele");
    auto* closeButton = new QPushButton("&Kapat", this);
    closeButton->setObjectName("btnKapat");
    connect(roomBox_, &QLineEdit::returnPressed, this, &TFKeyStatus::list);
    connect(listButton_, &QPushButton::clicked, this, &TFKeyStatus::list);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes it as it closes the other windows of the station.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    grid_ = new QTableView(this);
    grid_->setObjectName("tDBG");
    // The grid shows the member model, so every setRows call redraws it.
    grid_->setModel(&model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* note = new QLabel("Durumlar istasyonun kendi kayıtlarından (oda anahtarları, anahtar yazma logu ve "
                            "saat) çıkarılmıştır; kilitten okunmaz. Yenisi yazılan bir anahtar, kilit yeni "
                            "kartı ilk görene kadar kapıyı açmaya devam eder.",
                            this);
    note->setObjectName("lblNot");
    note->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Oda", this));
    top->addWidget(roomBox_);
    top->addWidget(listButton_);
    top->addStretch();
    top->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    layout->addWidget(note);
    resize(820, 360);
    CenterOnScreen(this);
}

void TFKeyStatus::showRoom(const QString& room) {
    roomBox_->setText(room);
    show();
    raise();
    activateWindow();
    // A blank or whitespace-only room clears the grid instead of querying, so rows of a room
    // listed earlier do not stay on screen.
    if (room.trimmed().isEmpty())
        model_.setRows({});
    else
        list();
}

void TFKeyStatus::list() {
    try {
        // The states depend on the time passed here, so the same room can list different states
        // when it is listed again later.
        model_.setRows(KeyStatusList::forRoom(db_, roomBox_->text().trimmed(), Clock::current().now()));
    } catch (const SqlError& error) {
        // The grid is emptied first so it never shows old rows next to an error; with no handler
        // set, the error is dropped.
        model_.setRows({});
        if (showError_)
            showError_(error.text());
    }
}
