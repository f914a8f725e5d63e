#include "TFGuestKeyWrite.h"

#include "EncoderError.h"
#include "GuestKeyWindows.h"
#include "GuestKeyWriteModel.h"
#include "KeyOptionSettings.h"
#include "SqlError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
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

QString errorText(const std::exception& error) {
    if (const auto* sql = dynamic_cast<const SqlError*>(&error))
        return sql->text();
    if (const auto* encoder = dynamic_cast<const EncoderError*>(&error))
        return encoder->message();
    return QString::fromUtf8(error.what());
}

QLineEdit* numberBox(int width) {
    auto* box = new QLineEdit;
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}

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
    showFields();
}

void TFGuestKeyWrite::buildControls(const KeyOptionSettings& options) {
    auto* grid = new QGridLayout;
    int row = 0;

    slotBox_ = new QSpinBox;
    slotBox_->setRange(1, 4);
    slotBox_->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Sayfa No")), row, 0);
    grid->addWidget(slotBox_, row++, 1, Qt::AlignLeft);

    roomBox_ = new QComboBox;
    roomBox_->setEditable(true);
    roomBox_->setInsertPolicy(QComboBox::NoInsert);
    roomBox_->setMinimumWidth(90);
    shareBox_ = new QComboBox;
    shareBox_->setMinimumWidth(60);
    inHouseChoice_ = new QRadioButton(QStringLiteral("K&onaklayanlar"));
    reservationChoice_ = new QRadioButton(QStringLiteral("&Rezervasyonlar"));
    inHouseChoice_->setChecked(true);
    auto* choice = new QButtonGroup(this);
    choice->addButton(inHouseChoice_);
    choice->addButton(reservationChoice_);
    findButton_ = new QPushButton(QStringLiteral("&Bul"));
    auto* roomLine = new QHBoxLayout;
    roomLine->addWidget(roomBox_);
    roomLine->addWidget(shareBox_);
    roomLine->addWidget(inHouseChoice_);
    roomLine->addWidget(reservationChoice_);
    roomLine->addWidget(findButton_);
    roomLine->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Oda")), row, 0);
    grid->addLayout(roomLine, row++, 1);

    keyNumberBox_ = numberBox(60);
    keyNumberBox_->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Anahtar No")), row, 0);
    grid->addWidget(keyNumberBox_, row++, 1, Qt::AlignLeft);

    productionNumberBox_ = numberBox(60);
    productionNumberBox_->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Üretim No")), row, 0);
    grid->addWidget(productionNumberBox_, row++, 1, Qt::AlignLeft);

    guestBox_ = new QComboBox;
    guestBox_->setMinimumWidth(260);
    grid->addWidget(new QLabel(QStringLiteral("Misafir")), row, 0);
    grid->addWidget(guestBox_, row++, 1, Qt::AlignLeft);

    dayBox_ = numberBox(36);
    monthBox_ = numberBox(36);
    yearBox_ = numberBox(52);
    hourBox_ = numberBox(36);
    minuteBox_ = numberBox(36);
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
    grid->addWidget(new QLabel(QStringLiteral("Ayrılış Tarihi (gün/ay/yıl saat:dakika)")), row++, 0, 1, 2);
    grid->addLayout(checkoutLine, row++, 0, 1, 2);

    auto* optionGroup = new QGroupBox;
    auto* optionLine = new QHBoxLayout(optionGroup);
    for (int i = 0; i < KeyOptionSettings::OptionCount; ++i) {
        optionBoxes_[i] = new QCheckBox(options.captions[i]);
        optionBoxes_[i]->setVisible(options.visible[i]);
        optionLine->addWidget(optionBoxes_[i]);
    }
    optionLine->addStretch();
    grid->addWidget(optionGroup, row++, 0, 1, 2);

    saveButton_ = new QPushButton(QStringLiteral("&Kaydet"));
    cancelButton_ = new QPushButton(QStringLiteral("&Vazgeç"));
    for (QPushButton* button : {findButton_, saveButton_, cancelButton_})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, row++, 0, 1, 2);

    setLayout(grid);
}

void TFGuestKeyWrite::connectControls() {
    connect(&model_, &GuestKeyWriteModel::changed, this, &TFGuestKeyWrite::showFields);
    connect(findButton_, &QPushButton::clicked, this, &TFGuestKeyWrite::find);
    connect(saveButton_, &QPushButton::clicked, this, &TFGuestKeyWrite::save);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::hide);
    connect(inHouseChoice_, &QRadioButton::clicked, this, [this] {
        runGuarded([this] {
            storeFields();
            model_.chooseGuestType(false);
        });
    });
    connect(reservationChoice_, &QRadioButton::clicked, this, [this] {
        runGuarded([this] {
            storeFields();
            model_.chooseGuestType(true);
        });
    });
    connect(shareBox_, &QComboBox::activated, this, [this](int index) {
        runGuarded([this, index] {
            storeFields();
            model_.chooseShare(index);
        });
    });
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
    if (watched == roomBox_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leaveRoomBox();
    }
    if (watched == productionNumberBox_ && event->type() == QEvent::MouseButtonDblClick)
        runGuarded([this] { model_.unlockProductionNumber(); });
    return QDialog::eventFilter(watched, event);
}

void TFGuestKeyWrite::mouseDoubleClickEvent(QMouseEvent* event) {
    QDialog::mouseDoubleClickEvent(event);
    find();
}

void TFGuestKeyWrite::showPrepared(const GuestKeyWritePreparation& preparation) {
    showing_ = true;
    runGuarded([&] { model_.prepare(preparation); });
    showing_ = false;
    show();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    focusFirstBox();
}

void TFGuestKeyWrite::focusFirstBox() {
    if (roomBox_->isEnabled()) {
        if (!roomBox_->hasFocus())
            roomBox_->setFocus(Qt::OtherFocusReason);
    } else {
        keyNumberBox_->setFocus(Qt::OtherFocusReason);
    }
}

void TFGuestKeyWrite::leaveRoomBox() {
    if (showing_)
        return;
    runGuarded([this] {
        storeFields();
        model_.leaveRoomBox();
    });
}

void TFGuestKeyWrite::find() {
    runGuarded([this] {
        storeFields();
        model_.find();
    });
}

void TFGuestKeyWrite::save() {
    runGuarded([this] {
        storeFields();
        const GuestKeyWriter::Outcome outcome = writer_.write(model_.form());
        if (outcome.result != GuestKeyWriter::Result::Written)
            return;
        hide();
        if (written_)
            written_(outcome.slot, outcome.record);
    });
}

void TFGuestKeyWrite::runGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        if (showError_)
            showError_(errorText(error));
    }
}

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
    for (int i = 0; i < KeyOptionSettings::OptionCount; ++i)
        form.options[i] = optionBoxes_[i]->isChecked();
}

void TFGuestKeyWrite::showFields() {
    const GuestKeyForm& form = model_.form();
    const QSignalBlocker blockRoom(roomBox_), blockShare(shareBox_), blockGuest(guestBox_);
    setWindowTitle(model_.caption());
    slotBox_->setValue(form.slotText.toInt());

    QStringList rooms;
    for (int i = 0; i < roomBox_->count(); ++i)
        rooms << roomBox_->itemText(i);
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
    productionNumberBox_->setReadOnly(!model_.productionNumberEditable());

    guestBox_->clear();
    for (const GuestKeyWriteModel::Guest& guest : model_.guests())
        guestBox_->addItem(guest.name, guest.sira);
    guestBox_->setCurrentIndex(form.guestKey ? guestBox_->findData(*form.guestKey) : -1);

    dayBox_->setText(form.dayText);
    monthBox_->setText(form.monthText);
    yearBox_->setText(form.yearText);
    hourBox_->setText(form.hourText);
    minuteBox_->setText(form.minuteText);
    for (int i = 0; i < KeyOptionSettings::OptionCount; ++i)
        optionBoxes_[i]->setChecked(form.options[i]);
}
