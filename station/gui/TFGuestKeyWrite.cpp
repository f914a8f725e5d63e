/*
 * Builds the editable guest key write dialog and keeps it in step with GuestKeyWriteModel. Each
 * user action first copies the boxes into the model's form with storeFields and then calls one
 * step of the model; the model's changed signal redraws every box through showFields. Saving waits
 * until the encoder is idle, writes through GuestKeyWriter and reports the slot's new content to
 * the written handler. Model steps run inside guard_, so their failures reach the error box. The
 * constructor's order matters: the children must exist before they are watched, and showFields
 * fills them last from the model's form.
 */
#include "TFGuestKeyWrite.h"

#include "GuestKeyFormGrid.h"
#include "GuestKeyWindows.h"
#include "GuestKeyWriteModel.h"
#include "KeyOptionSettings.h"
#include "SlotCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

// The labels between the date and time boxes, centred in their cells.
QLabel* separator(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFGuestKeyWrite::TFGuestKeyWrite(GuestKeyWriteModel& model, GuestKeyWriter& writer,
                                 const KeyOptionSettings& options, QWidget* parent)
    : QDialog(parent), model_(model), writer_(writer) {
    setObjectName(QStringLiteral("FGuestKeyWrite"));
    setWindowTitle(QStringLiteral("Misafir Anahtarı Kayıt"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls(options);
    connectControls();
    watchChildren();
    // Fills the new boxes from the form the model holds now.
    showFields();
}

void TFGuestKeyWrite::buildControls(const KeyOptionSettings& options) {
    GuestKeyFormGrid grid(this);

    slotBox_ = new QSpinBox;
    slotBox_->setRange(1, 4);
    // The slot comes from the preparation, not from the clerk; storeFields still reads its value.
    slotBox_->setEnabled(false);
    grid.addRow(QStringLiteral("Sayfa No"), slotBox_);

    roomBox_ = new QComboBox;
    roomBox_->setEditable(true);
    // A typed room is not added to the list, because the list is replaced from model_.rooms() in
    // showFields.
    roomBox_->setInsertPolicy(QComboBox::NoInsert);
    roomBox_->setMinimumWidth(90);
    shareBox_ = new QComboBox;
    shareBox_->setMinimumWidth(60);
    const GuestKeyFormGrid::RoomChoice choice =
        grid.addRoomLine(roomBox_, shareBox_, QStringLiteral("&Rezervasyonlar"));
    inHouseChoice_ = choice.inHouse;
    reservationChoice_ = choice.reservations;
    findButton_ = choice.find;

    keyNumberBox_ = GuestKeyFormGrid::numberBox(60);
    keyNumberBox_->setReadOnly(true);
    grid.addRow(QStringLiteral("Anahtar No"), keyNumberBox_);
    productionNumberBox_ = GuestKeyFormGrid::numberBox(60);
    productionNumberBox_->setReadOnly(true);
    grid.addRow(QStringLiteral("Üretim No"), productionNumberBox_);

    guestBox_ = new QComboBox;
    guestBox_->setMinimumWidth(260);
    grid.addRow(QStringLiteral("Misafir"), guestBox_);

    dayBox_ = GuestKeyFormGrid::numberBox(36);
    monthBox_ = GuestKeyFormGrid::numberBox(36);
    yearBox_ = GuestKeyFormGrid::numberBox(52);
    hourBox_ = GuestKeyFormGrid::numberBox(36);
    minuteBox_ = GuestKeyFormGrid::numberBox(36);
    auto* checkoutLine = new QHBoxLayout;
    checkoutLine->addWidget(dayBox_);
    checkoutLine->addWidget(separator(QStringLiteral("/")));
    checkoutLine->addWidget(monthBox_);
    checkoutLine->addWidget(separator(QStringLiteral("/")));
    checkoutLine->addWidget(yearBox_);
    checkoutLine->addSpacing(12);
    checkoutLine->addWidget(hourBox_);
    checkoutLine->addWidget(separator(QStringLiteral(":")));
    checkoutLine->addWidget(minuteBox_);
    checkoutLine->addStretch();
    grid.addWideRow(QStringLiteral("Ayrılış Tarihi (gün/ay/yıl saat:dakika)"), checkoutLine);

    optionBoxes_ = grid.addOptionBoxes(options);

    saveButton_ = new QPushButton(QStringLiteral("&Kaydet"));
    cancelButton_ = new QPushButton(QStringLiteral("&Vazgeç"));
    grid.addButtons({saveButton_, cancelButton_});
}

void TFGuestKeyWrite::connectControls() {
    // Every change in the model redraws the whole window.
    connect(&model_, &GuestKeyWriteModel::changed, this, &TFGuestKeyWrite::showFields);
    connect(findButton_, &QPushButton::clicked, this, &TFGuestKeyWrite::find);
    // The save talks to the encoder: pressed while a poll waits on it, it waits for the poll's end.
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { writer_.encoder().runWhenIdle(this, [this] { save(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::hide);
    connect(inHouseChoice_, &QRadioButton::clicked, this, [this] {
        guard_.run([this] {
            storeFields();
            model_.chooseGuestType(false);
        });
    });
    connect(reservationChoice_, &QRadioButton::clicked, this, [this] {
        guard_.run([this] {
            storeFields();
            model_.chooseGuestType(true);
        });
    });
    // The share is passed as an index; storeFields does not copy it.
    connect(shareBox_, &QComboBox::activated, this, [this](int index) {
        guard_.run([this, index] {
            storeFields();
            model_.chooseShare(index);
        });
    });
    // The item data holds the guest's sira, set in showFields, so the model receives that value
    // and not the index in the list.
    connect(guestBox_, &QComboBox::activated, this, [this](int index) {
        storeFields();
        model_.chooseGuest(guestBox_->itemData(index).toInt());
    });
}

// The window sees the keys of its boxes first: Enter moves on to the next box and goes no further.
void TFGuestKeyWrite::watchChildren() {
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TFGuestKeyWrite::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // A popup reason is the combo box opening its own list, and an active-window reason is a
    // switch to another window; neither means the clerk has left the room box.
    if (watched == roomBox_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leaveRoomBox();
    }
    // Whether the box then becomes editable is decided in showFields from
    // productionNumberEditable.
    if (watched == productionNumberBox_ && event->type() == QEvent::MouseButtonDblClick)
        guard_.run([this] { model_.unlockProductionNumber(); });
    return QDialog::eventFilter(watched, event);
}

// Only double clicks that reach the dialog itself start a find; children handle their own.
void TFGuestKeyWrite::mouseDoubleClickEvent(QMouseEvent* event) {
    QDialog::mouseDoubleClickEvent(event);
    find();
}

// showing_ is set while the model prepares, so focus leaving the room box during that time does
// not run leaveRoomBox; guard_.run reports whether the preparation ran through.
void TFGuestKeyWrite::showPrepared(const GuestKeyWritePreparation& preparation) {
    showing_ = true;
    const bool prepared = guard_.run([&] { model_.prepare(preparation); });
    showing_ = false;
    // A window whose preparation failed is not shown: "&Kaydet" there could write a key nobody chose.
    if (!prepared) {
        hide();
        return;
    }
    show();
    // Centred on the primary screen after show, so the window's laid-out size is used.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    // Activated so that the keys go to this window and to the box focusFirstBox picks.
    activateWindow();
    focusFirstBox();
}

// A disabled room box cannot take focus, so the key number box gets it; the hasFocus check avoids
// setting focus again on a box that already has it.
void TFGuestKeyWrite::focusFirstBox() {
    if (roomBox_->isEnabled()) {
        if (!roomBox_->hasFocus())
            roomBox_->setFocus(Qt::OtherFocusReason);
    } else {
        keyNumberBox_->setFocus(Qt::OtherFocusReason);
    }
}

// Ignored while showPrepared is preparing the model.
void TFGuestKeyWrite::leaveRoomBox() {
    if (showing_)
        return;
    guard_.run([this] {
        storeFields();
        model_.leaveRoomBox();
    });
}

void TFGuestKeyWrite::find() {
    guard_.run([this] {
        storeFields();
        model_.findWithRegister();
    });
}

// Outcomes other than NotWritten and SlotErased record the key number. SlotErased and
// SlotWriteFailed report an empty slot and keep the window open; only Written hides the window and
// reports the record. For example, SlotWriteFailed records the key, reports emptySlot() and leaves
// the window shown. Any other result returns after recording, with nothing reported.
void TFGuestKeyWrite::save() {
    guard_.run([this] {
        storeFields();
        const GuestKeyWriter::Outcome outcome = writer_.write(model_.form());
        using Result = GuestKeyWriter::Result;
        if (outcome.result != Result::NotWritten && outcome.result != Result::SlotErased)
            model_.keyRecorded(outcome.record.keyNumber);
        // The key information window shows what the slot holds: an erased slot whose key did not
        // reach it is empty.
        if (outcome.result == Result::SlotErased || outcome.result == Result::SlotWriteFailed) {
            if (written_)
                written_(outcome.slot, SlotCodec::emptySlot());
            return;
        }
        if (outcome.result != Result::Written)
            return;
        hide();
        if (written_)
            written_(outcome.slot, outcome.record);
    });
}

// The share and guest are not copied here; they reach the model as indexes through chooseShare and
// chooseGuest. The slot is stored as text, so 3 becomes "3".
void TFGuestKeyWrite::storeFields() {
    GuestKeyForm& form = model_.form();
    form.slotText = QString::number(slotBox_->value());
    form.roomText = roomBox_->currentText();
    form.reservationsChosen = reservationChoice_->isChecked();
    form.keyNumberText = keyNumberBox_->text();
    form.productionNumberText = productionNumberBox_->text();
    form.dayText = dayBox_->text();
    form.monthText = monthBox_->text();
    form.yearText = yearBox_->text();
    form.hourText = hourBox_->text();
    form.minuteText = minuteBox_->text();
    for (int i = 0; i < KeySlotRecord::OptionCount; ++i)
        form.options[i] = optionBoxes_[i]->isChecked();
}

// The three combo boxes are silenced while they are cleared and refilled, so the refill does not
// look like a choice to anything connected to their signals.
void TFGuestKeyWrite::showFields() {
    const GuestKeyForm& form = model_.form();
    const QSignalBlocker blockRoom(roomBox_), blockShare(shareBox_), blockGuest(guestBox_);
    setWindowTitle(model_.caption());
    slotBox_->setValue(form.slotText.toInt());

    QStringList rooms;
    for (int i = 0; i < roomBox_->count(); ++i)
        rooms << roomBox_->itemText(i);
    // Compared first, so an unchanged list is not cleared and refilled on every change of the
    // model.
    if (rooms != model_.rooms()) {
        roomBox_->clear();
        roomBox_->addItems(model_.rooms());
    }
    roomBox_->setEditText(form.roomText);

    shareBox_->clear();
    shareBox_->addItems(model_.shareItems());
    shareBox_->setCurrentIndex(model_.shareIndex());
    (form.reservationsChosen ? reservationChoice_ : inHouseChoice_)->setChecked(true);

    keyNumberBox_->setText(form.keyNumberText);
    productionNumberBox_->setText(form.productionNumberText);
    // Read-only unless the model allows editing, which the double click in eventFilter asks for.
    productionNumberBox_->setReadOnly(!model_.productionNumberEditable());

    guestBox_->clear();
    for (const GuestKeyWriteModel::Guest& guest : model_.guests())
        guestBox_->addItem(guest.name, guest.sira);
    // findData returns -1 when no item carries the key, and -1 is also used when there is no key;
    // either way the box shows no guest.
    guestBox_->setCurrentIndex(form.guestKey ? guestBox_->findData(*form.guestKey) : -1);

    dayBox_->setText(form.dayText);
    monthBox_->setText(form.monthText);
    yearBox_->setText(form.yearText);
    hourBox_->setText(form.hourText);
    minuteBox_->setText(form.minuteText);
    for (int i = 0; i < KeySlotRecord::OptionCount; ++i)
        optionBoxes_[i]->setChecked(form.options[i]);
}
