/*
 * Builds the read-only guest key lookup dialog on the shared form grid and lets GuestKeyInfoModel
 * supply the guest names. showPrepared copies a prepared slot into the boxes and may start a find;
 * find and the two radio buttons hand the room and share texts to the model through
 * chooseGuestType, inside the guard. The model answers through two signals: guestNamesChanged
 * fills the memo and guestTypeChanged checks a radio button. Every child gets the window's event
 * filter, so Enter only moves the focus.
 */
#include "TFGuestKeyInfo.h"

#include "GuestKeyFormGrid.h"
#include "GuestKeyInfoModel.h"
#include "GuestKeyWindows.h"
#include "KeyOptionSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

// Read-only so that the clerk cannot alter what the slot holds.
QLineEdit* valueBox(int width) {
    QLineEdit* box = GuestKeyFormGrid::numberBox(width);
    box->setReadOnly(true);
    return box;
}

} // namespace

TFGuestKeyInfo::TFGuestKeyInfo(GuestKeyInfoModel& model, const KeyOptionSettings& options, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("FGuestKeyInfo"));
    setWindowTitle(QStringLiteral("Misafir Anahtarı Bilgileri"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls(options);

    connect(findButton_, &QPushButton::clicked, this, &TFGuestKeyInfo::find);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::hide);
    connect(inHouseChoice_, &QRadioButton::clicked, this, [this] { chooseGuestType(false); });
    connect(reservationChoice_, &QRadioButton::clicked, this, [this] { chooseGuestType(true); });
    connect(&model_, &GuestKeyInfoModel::guestNamesChanged, guestMemo_, &QPlainTextEdit::setPlainText);
    // The model's answer, not the click, decides which radio button ends up checked.
    connect(&model_, &GuestKeyInfoModel::guestTypeChanged, this, [this](bool reservations) {
        (reservations ? reservationChoice_ : inHouseChoice_)->setChecked(true);
    });
    // Runs after buildControls so that every box already exists; a child added later would not get
    // the filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TFGuestKeyInfo::buildControls(const KeyOptionSettings& options) {
    GuestKeyFormGrid grid(this);

    slotBox_ = new QSpinBox;
    // QSpinBox clamps values outside this range, so a preparation with slot 0 would show 1.
    slotBox_->setRange(1, 4);
    slotBox_->setReadOnly(true);
    slotBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid.addRow(QStringLiteral("Sayfa No"), slotBox_);

    roomBox_ = valueBox(80);
    shareBox_ = new QComboBox;
    // The first item is empty; chooseGuestType passes the current text as it is, so that empty
    // text goes to the model too.
    shareBox_->addItems({QString(), QStringLiteral("S"), QStringLiteral("SS")});
    const GuestKeyFormGrid::RoomChoice choice =
        grid.addRoomLine(roomBox_, shareBox_, QStringLiteral("&Rezervazsyonlar"));
    inHouseChoice_ = choice.inHouse;
    reservationChoice_ = choice.reservations;
    findButton_ = choice.find;

    keyNumberBox_ = valueBox(60);
    grid.addRow(QStringLiteral("Anahtar No"), keyNumberBox_);
    productionNumberBox_ = valueBox(60);
    grid.addRow(QStringLiteral("Üretim No"), productionNumberBox_);

    guestMemo_ = new QPlainTextEdit;
    guestMemo_->setReadOnly(true);
    guestMemo_->setFixedHeight(60);
    grid.addTallRow(QStringLiteral("Misafir"), guestMemo_);

    dayBox_ = valueBox(36);
    monthBox_ = valueBox(36);
    hourBox_ = valueBox(36);
    minuteBox_ = valueBox(36);
    auto* checkoutLine = new QHBoxLayout;
    checkoutLine->addWidget(dayBox_);
    checkoutLine->addWidget(new QLabel(QStringLiteral("/")));
    checkoutLine->addWidget(monthBox_);
    checkoutLine->addSpacing(12);
    checkoutLine->addWidget(hourBox_);
    checkoutLine->addWidget(new QLabel(QStringLiteral(":")));
    checkoutLine->addWidget(minuteBox_);
    checkoutLine->addStretch();
    grid.addWideRow(QStringLiteral("Ayrılış Tarihi (gün/ay saat:dakika)"), checkoutLine);

    optionBoxes_ = grid.addOptionBoxes(options);
    // Disabled: the boxes only show what the slot holds.
    for (QCheckBox* box : optionBoxes_)
        box->setEnabled(false);

    closeButton_ = new QPushButton(QStringLiteral("&Kapat"));
    grid.addButtons({closeButton_});
}

// Returning true stops Enter before the child or the dialog sees it; every other key and event
// goes on to QDialog.
bool TFGuestKeyInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Shown before moving, so the move uses the window's laid-out size: on a 1920×1040 available area
// the centre is (959,519), and a 400×300 window (centre 199,149) goes to (760,370).
void TFGuestKeyInfo::showPrepared(const GuestKeyLookupPreparation& preparation) {
    show();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    slotBox_->setValue(preparation.slot);
    // Cleared in the model, because the memo only changes through guestNamesChanged.
    model_.clearGuestNames();
    roomBox_->setText(preparation.roomText);
    keyNumberBox_->setText(preparation.keyNumberText);
    productionNumberBox_->setText(preparation.productionNumberText);
    dayBox_->setText(preparation.dayText);
    monthBox_->setText(preparation.monthText);
    hourBox_->setText(preparation.hourText);
    minuteBox_->setText(preparation.minuteText);
    // Without options, the boxes keep what the previous showing left in them.
    if (preparation.options)
        for (int i = 0; i < KeySlotRecord::OptionCount; ++i)
            optionBoxes_[i]->setChecked((*preparation.options)[i]);
    if (preparation.runFind)
        find();
}

// The room and share texts are copied into the model before the call because the model works from
// them; any failure goes to the error box set by setErrorHandler.
void TFGuestKeyInfo::chooseGuestType(bool reservations) {
    guard_.run([this, reservations] {
        model_.roomText = roomBox_->text();
        model_.shareText = shareBox_->currentText();
        model_.chooseGuestType(reservations);
    });
}

// Repeats whichever choice is currently checked, so it asks the model again with the current room.
void TFGuestKeyInfo::find() {
    chooseGuestType(reservationChoice_->isChecked());
}

