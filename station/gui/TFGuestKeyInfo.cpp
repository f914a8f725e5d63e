#include "TFGuestKeyInfo.h"

#include "GuestKeyInfoModel.h"
#include "GuestKeyWindows.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

QLineEdit* valueBox(int width) {
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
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
    connect(&model_, &GuestKeyInfoModel::guestTypeChanged, this, [this](bool reservations) {
        (reservations ? reservationChoice_ : inHouseChoice_)->setChecked(true);
    });
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TFGuestKeyInfo::buildControls(const KeyOptionSettings& options) {
    auto* grid = new QGridLayout;
    int row = 0;

    slotBox_ = new QSpinBox;
    slotBox_->setRange(1, 4);
    slotBox_->setReadOnly(true);
    slotBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid->addWidget(new QLabel(QStringLiteral("Sayfa No")), row, 0);
    grid->addWidget(slotBox_, row++, 1, Qt::AlignLeft);

    roomBox_ = valueBox(80);
    shareBox_ = new QComboBox;
    shareBox_->addItems({QString(), QStringLiteral("S"), QStringLiteral("SS")});
    inHouseChoice_ = new QRadioButton(QStringLiteral("K&onaklayanlar"));
    reservationChoice_ = new QRadioButton(QStringLiteral("&Rezervazsyonlar"));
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

    keyNumberBox_ = valueBox(60);
    grid->addWidget(new QLabel(QStringLiteral("Anahtar No")), row, 0);
    grid->addWidget(keyNumberBox_, row++, 1, Qt::AlignLeft);
    productionNumberBox_ = valueBox(60);
    grid->addWidget(new QLabel(QStringLiteral("Üretim No")), row, 0);
    grid->addWidget(productionNumberBox_, row++, 1, Qt::AlignLeft);

    guestMemo_ = new QPlainTextEdit;
    guestMemo_->setReadOnly(true);
    guestMemo_->setFixedHeight(60);
    grid->addWidget(new QLabel(QStringLiteral("Misafir")), row, 0, Qt::AlignTop);
    grid->addWidget(guestMemo_, row++, 1);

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
    grid->addWidget(new QLabel(QStringLiteral("Ayrılış Tarihi (gün/ay saat:dakika)")), row++, 0, 1, 2);
    grid->addLayout(checkoutLine, row++, 0, 1, 2);

    auto* optionGroup = new QGroupBox;
    auto* optionLine = new QHBoxLayout(optionGroup);
    for (int i = 0; i < KeyOptionSettings::OptionCount; ++i) {
        optionBoxes_[i] = new QCheckBox(options.captions[i]);
        optionBoxes_[i]->setVisible(options.visible[i]);
        optionBoxes_[i]->setEnabled(false);
        optionLine->addWidget(optionBoxes_[i]);
    }
    optionLine->addStretch();
    grid->addWidget(optionGroup, row++, 0, 1, 2);

    closeButton_ = new QPushButton(QStringLiteral("&Kapat"));
    for (QPushButton* button : {findButton_, closeButton_})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    grid->addLayout(buttons, row++, 0, 1, 2);
    setLayout(grid);
}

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

void TFGuestKeyInfo::showPrepared(const GuestKeyLookupPreparation& preparation) {
    show();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    slotBox_->setValue(preparation.slot);
    model_.clearGuestNames();
    roomBox_->setText(preparation.roomText);
    keyNumberBox_->setText(preparation.keyNumberText);
    productionNumberBox_->setText(preparation.productionNumberText);
    dayBox_->setText(preparation.dayText);
    monthBox_->setText(preparation.monthText);
    hourBox_->setText(preparation.hourText);
    minuteBox_->setText(preparation.minuteText);
    if (preparation.options)
        for (int i = 0; i < KeyOptionSettings::OptionCount; ++i)
            optionBoxes_[i]->setChecked((*preparation.options)[i]);
    if (preparation.runFind)
        find();
}

void TFGuestKeyInfo::chooseGuestType(bool reservations) {
    runGuarded([this, reservations] {
        model_.roomText = roomBox_->text();
        model_.shareText = shareBox_->currentText();
        model_.chooseGuestType(reservations);
    });
}

void TFGuestKeyInfo::find() {
    chooseGuestType(reservationChoice_->isChecked());
}

void TFGuestKeyInfo::runGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        if (!showError_)
            return;
        const auto* sql = dynamic_cast<const SqlError*>(&error);
        showError_(sql ? sql->text() : QString::fromUtf8(error.what()));
    }
}
